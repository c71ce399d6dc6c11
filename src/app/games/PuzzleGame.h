#pragma once

#include "app/runner/GameInfo.h"

namespace games {

// turnery-puzzle, the picture-logic puzzle: its scenes, names, services and options for the runner.
class PuzzleGame {
public:
    static runner::GameInfo Info();
};

}  // namespace games
