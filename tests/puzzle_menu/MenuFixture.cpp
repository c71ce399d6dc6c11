/*
 * Lets a test play the puzzle as a user does: it puts levels and progress files on disk, opens the
 * menu scene, finds tiles through the object tree and taps them at their screen position. The
 * constructor registers both scenes with load counters, so Open must come after it, and after the
 * files the menu is to show. Lookups return empty results when something is absent, while the
 * click helpers record a test failure.
 */
#include "MenuFixture.h"

#include <fstream>

#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/Game.h"
#include "puzzle/SaveGameXML.h"
#include "scenes/LevelMenuScene.h"
#include "scenes/PuzzleScene.h"
#include "support/PictureText.h"

namespace puzzle_menu {

using engine::Input;
using engine::Vector2;

MenuTest::MenuTest() : PuzzleSceneTest("puzzle-menu") {
    // The builders capture this fixture to count loads, so they must not run after it is
    // destroyed.
    engine::SceneManager::Register("Menu", [this] {
        ++menuLoads;
        scenes::LevelMenuScene::Build();
    });
    engine::SceneManager::Register("Game", [this] {
        ++gameLoads;
        scenes::PuzzleScene::Build();
    });
    engine::PlayerPrefs::SetInt(puzzle::GameSett::kFirstStart, 1);  // no help panel over the board
}

void MenuTest::Levels(const std::vector<std::vector<std::string>>& levels) {
    pictures = levels;
    PuzzleSceneTest::Levels(levels);
}

// Writes the file only; once the game has read its levels, a test also calls UpdMainSp for the
// change to be seen.
void MenuTest::Progress(int lvl, const std::vector<std::string>& rows) {
    const std::vector<std::uint8_t> png = test_support::Picture(rows)->EncodeToPNG();
    std::ofstream(puzzle::SaveGameXML::GetFileName(lvl), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void MenuTest::Open() {
    rt->LoadSceneNow("Menu");
    Step();
}

std::string MenuTest::scene() const {
    if (puzzle::Menu::getInstance())
        return "Menu";
    return puzzle::Game::getInstance() ? "Game" : "";
}

// The list number, 1 or 2, becomes part of the page's path. A path that is not found gives an
// empty result, the same as a list without tiles.
std::vector<puzzle::ItemImg*> MenuTest::Tiles(int list) const {
    std::vector<puzzle::ItemImg*> out;
    engine::GameObject* content =
        Find(std::string("level-menu/Sheet/Page0") + std::to_string(list) + "/List/Viewport/Content");
    if (!content)
        return out;
    for (const auto& child : content->children())
        if (auto* tile = child->GetComponent<puzzle::ItemImg>())
            out.push_back(tile);
    return out;
}

std::vector<int> MenuTest::Values(int list) const {
    std::vector<int> out;
    for (puzzle::ItemImg* t : Tiles(list))
        out.push_back(t->value);
    return out;
}

std::vector<std::string> MenuTest::Pictures(int list) const {
    std::vector<std::string> out;
    for (puzzle::ItemImg* t : Tiles(list)) {
        const engine::Image* img = t->image.get();
        // Each link from image to texture may be null, and a tile missing one still gets an entry,
        // so positions match those of Tiles.
        out.push_back(img && img->sprite && img->sprite->texture() ? img->sprite->texture()->name : "(none)");
    }
    return out;
}

Vector2 MenuTest::Centre(const engine::GameObject* go) const {
    return engine::RectTransform::Of(const_cast<engine::GameObject*>(go))->ScreenRect().center();
}

void MenuTest::Click(const std::string& path) {
    engine::GameObject* g = Find(path);
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_NE(g, nullptr) << path;
    ASSERT_TRUE(g->activeInHierarchy()) << path;
    Tap(Centre(g));
}

void MenuTest::ClickTile(int list, int index) {
    std::vector<puzzle::ItemImg*> tiles = Tiles(list);
    // A negative index becomes a huge unsigned number and fails here too.
    ASSERT_LT(static_cast<std::size_t>(index), tiles.size());
    Tap(Centre(tiles[static_cast<std::size_t>(index)]->gameObject()));
}

}  // namespace puzzle_menu
