/*
 * Lets the player pick a board size and difficulty, and starts or resumes an endless puzzle
 * through GameSett and Menu. Start restores the last choices and wires the buttons; the two choice
 * buttons only change side and difficulty and redraw the labels. MakeNew hands those values to
 * GameSett, which holds the puzzle, and then has Menu load the endless level, as Continue does for
 * the puzzle already held.
 */
#include "puzzle/EndlessEntry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "puzzle/EndlessMaker.h"
#include "puzzle/GameSett.h"
#include "puzzle/LevelDifficulty.h"
#include "puzzle/Menu.h"

namespace puzzle {

// Sides go in steps of 5, so a stored 17 becomes 15, and a stored 3 becomes 0 and is then raised
// to 5. Boards are square, so the width alone is read.
void EndlessEntry::Start() {
    using engine::PlayerPrefs;
    // The last puzzle's choices, within the allowed range whatever the file says.
    side = std::clamp(static_cast<int>(PlayerPrefs::GetInt(GameSett::kEndlessWidth, side)) / 5 * 5,
                      EndlessMaker::kMinSide, EndlessMaker::kMaxSide);
    difficulty = std::clamp(static_cast<int>(PlayerPrefs::GetInt(GameSett::kEndlessDifficulty, difficulty)),
                            LevelDifficulty::kEasiest, LevelDifficulty::kHardest);
    engine::Ref<EndlessEntry> self(this);
    auto wire = [self](engine::Ref<engine::Button>& button, void (*action)(EndlessEntry&)) {
        if (engine::Button* b = button.get()) {
            // Clearing first keeps a button from acting twice if it already had a listener.
            b->onClick.RemoveAllListeners();
            // The listener holds a Ref and looks it up at each click, so a click after this entry
            // is gone does nothing.
            b->onClick.AddListener([self, action] {
                if (EndlessEntry* e = self.get())
                    action(*e);
            });
        }
    };
    wire(sizeButton, [](EndlessEntry& e) { e.NextSize(); });
    wire(difficultyButton, [](EndlessEntry& e) { e.NextDifficulty(); });
    wire(newButton, [](EndlessEntry& e) { e.MakeNew(); });
    wire(continueButton, [](EndlessEntry& e) { e.Continue(); });
    const GameSett* sett = GameSett::getInstance();
    if (engine::Button* b = continueButton.get())
        b->gameObject()->SetActive(sett && sett->endless && !sett->endless->IsEnd);
    ShowChoices();
}

void EndlessEntry::ShowChoices() {
    if (engine::Text* t = sizeLabel.get())
        t->text = std::to_string(side) + "\u00d7" + std::to_string(side);
    if (engine::Text* t = difficultyLabel.get())
        t->text = LevelDifficulty::Name(difficulty);
}

// Wraps from the largest side to the smallest: 20, 25, 5, 10.
void EndlessEntry::NextSize() {
    side = side >= EndlessMaker::kMaxSide ? EndlessMaker::kMinSide : side + 5;
    ShowChoices();
}

void EndlessEntry::NextDifficulty() {
    difficulty = difficulty >= LevelDifficulty::kHardest ? LevelDifficulty::kEasiest : difficulty + 1;
    ShowChoices();
}

void EndlessEntry::MakeNew() {
    GameSett* sett = GameSett::getInstance();
    Menu* menu = Menu::getInstance();
    // Checked before NewEndless, so a second press during loading does not replace the puzzle
    // about to be played.
    if (!sett || !menu || menu->loading())
        return;
    if (sett->NewEndless(side, side, difficulty))
        menu->LoadGame(GameSett::kEndlessLevel);
}

void EndlessEntry::Continue() {
    GameSett* sett = GameSett::getInstance();
    if (Menu* menu = Menu::getInstance(); menu && sett && sett->endless)
        menu->LoadGame(GameSett::kEndlessLevel);
}

// Without this a copied row would keep pointing at the original's buttons and labels, and its
// Start would rewire those. A new Ref to a child needs a line here too.
void EndlessEntry::OnCloned(const engine::CloneMap& map) {
    map.Remap(sizeButton);
    map.Remap(difficultyButton);
    map.Remap(newButton);
    map.Remap(continueButton);
    map.Remap(sizeLabel);
    map.Remap(difficultyLabel);
}

void EndlessEntry::Report(nlohmann::json& entry) const {
    entry["side"] = side;
    entry["difficulty"] = difficulty;
}

}  // namespace puzzle
