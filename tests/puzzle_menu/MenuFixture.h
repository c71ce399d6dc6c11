#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "puzzle/GameSett.h"
#include "puzzle/ItemImg.h"
#include "puzzle/Menu.h"
#include "puzzle_support/PuzzleSceneTest.h"

namespace puzzle_menu {

// The puzzle's two scenes on a runtime of their own, with a data folder and the given level pictures;
// the game opens on "Menu". Frames last 1/60 s. Screen points are pixels from the bottom left.
class MenuTest : public puzzle_support::PuzzleSceneTest {
public:
    MenuTest();

    // Level pictures as text, top row first ('#' black, '.' white); written as the level folder.
    void Levels(const std::vector<std::vector<std::string>>& pictures);
    // A progress file for level `lvl`: its picture's size, '#' cells black (top row first).
    void Progress(int lvl, const std::vector<std::string>& rows);
    // Starts the game: the menu scene and its first frame.
    void Open();

    puzzle::Menu* menu() const { return puzzle::Menu::getInstance(); }
    puzzle::GameSett* sett() const { return puzzle::GameSett::getInstance(); }
    std::string scene() const;

    // The tiles of the first or second list, in order.
    std::vector<puzzle::ItemImg*> Tiles(int list) const;
    // The level each tile of a list opens, and the name of the picture it shows ("new-level" or
    // "paint_<level>").
    std::vector<int> Values(int list) const;
    std::vector<std::string> Pictures(int list) const;

    // A press and release of the pointer at the centre of an object, over two frames.
    void Click(const std::string& path);
    void ClickTile(int list, int index);
    engine::Vector2 Centre(const engine::GameObject* go) const;

    int menuLoads = 0, gameLoads = 0;
    std::vector<std::vector<std::string>> pictures;
};

// Level pictures the menu tests share, top row first.
inline const std::vector<std::string> kRing = {"#####", "#...#", "#.#.#", "#...#", "#####"};
inline const std::vector<std::string> kBar = {"...", "###", "..."};

// Paths of the menu's parts.
inline constexpr const char* kQuest = "level-menu/PanelQuest";
inline constexpr const char* kLoading = "level-menu/PanelLoading";
inline constexpr const char* kContinue = "level-menu/PanelQuest/Card/Continue";
inline constexpr const char* kRestart = "level-menu/PanelQuest/Card/Restart";
inline constexpr const char* kBack = "level-menu/PanelQuest/Card/Back";
inline constexpr const char* kTab01 = "level-menu/Tabs/Tab01";
inline constexpr const char* kTab02 = "level-menu/Tabs/Tab02";

}  // namespace puzzle_menu
