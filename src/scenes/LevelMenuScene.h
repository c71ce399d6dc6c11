#pragma once

namespace scenes {

// "Menu" of the puzzle, the game's first screen: every level as a tile on the first tab, the levels in
// progress on the second, the question whether to continue or restart a level already played, and the
// loading panel, from assets/ui/level-menu.json (the tile from assets/ui/level-menu-tile.json). The level
// settings are made here and kept for the whole run.
class LevelMenuScene {
public:
    static constexpr const char* kName = "Menu";
    static constexpr const char* kLayout = "level-menu";
    static constexpr const char* kTileLayout = "level-menu-tile";
    static constexpr const char* kHeaderLayout = "level-menu-header";
    static constexpr const char* kEndlessLayout = "level-menu-endless";

    static void Register();
    static void Build();
};

}  // namespace scenes
