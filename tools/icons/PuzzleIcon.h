#pragma once

#include "Rgba.h"

namespace icons {

// The puzzle game's icon: a solved 5x5 picture-logic grid (a heart) with its row and column clues, on a
// paper-coloured tile.
Rgba PuzzleIcon(float u, float v, float pixel);

}  // namespace icons
