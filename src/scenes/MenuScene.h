#pragma once

namespace scenes {

// "Menu" of the puzzle, the game's first screen: every level as a tile on the first tab, the levels in
// progress on the second, the question whether to continue or restart a level already played, and the
// loading panel, from assets/ui/menu.json (the tile from assets/ui/menu-tile.json). The level settings
// are made here and kept for the whole run.
class MenuScene {
public:
    static constexpr const char* kName = "Menu";

    static void Register();
    static void Build();
};

}  // namespace scenes
