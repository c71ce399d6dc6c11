#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace puzzle {

// The endless row of the level menu: the board size (5x5 to 25x25) and the difficulty (1 to 5) to make
// a fresh puzzle of, New to make it and play it, Continue (while one is unsolved) to go back to the last
// one. Each new puzzle takes the next seed, so the puzzles follow one another the same way everywhere.
class EndlessEntry : public engine::Behaviour {
    ENGINE_COMPONENT(EndlessEntry)

public:
    engine::Ref<engine::Button> sizeButton, difficultyButton, newButton, continueButton;
    engine::Ref<engine::Text> sizeLabel, difficultyLabel;
    int side = 15;
    int difficulty = 3;

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

    void NextSize();
    void NextDifficulty();
    void MakeNew();
    void Continue();

private:
    void ShowChoices();
};

}  // namespace puzzle
