#pragma once

#include "app/runner/GameInfo.h"

namespace games {

// turnery, the lathe: its scenes, names and options for the runner.
class LatheGame {
public:
    static runner::GameInfo Info();
};

}  // namespace games
