#pragma once

#include "Signal.h"

namespace synth {

// The sounds of the lathe itself: the crack of a piece breaking off and the hiss of a chisel
// cutting spinning wood.
class WoodClips {
public:
    static constexpr int kChisels = 8;
    static constexpr double kCutLoopSeconds = 3.0;

    static Signal Crack();
    // The cutting loop of chisel number `chisel` (0 .. kChisels - 1): the same kind of hiss for
    // every chisel, each with its own colour; the last sample runs on into the first.
    static Signal Cut(int chisel);
};

}  // namespace synth
