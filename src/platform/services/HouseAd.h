#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"

namespace platform::services {

// What the local ad network advertises: our other game. `picture` rows ('#' filled, anything else
// empty, top row first) are drawn as a small tile picture on the card. The action button opens
// `storeUrl`; without one it says the game is not available here.
struct HouseAd {
    std::string title = "Turnery Puzzle";
    std::string tagline = "Picture logic puzzles: fill the grid, reveal the picture.";
    std::string action = "Free on the store";
    std::string storeUrl;  // where the action leads; empty: no store link on this build
    engine::Color card{0.16f, 0.36f, 0.52f, 1.0f};
    engine::Color accent{0.98f, 0.62f, 0.20f, 1.0f};
    std::vector<std::string> picture{".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."};

    // The advertisement each game shows for the other one.
    static HouseAd ForPuzzleGame();  // shown in the lathe game
    static HouseAd ForLatheGame();   // shown in the puzzle game
};

}  // namespace platform::services
