#pragma once

#include "Signal.h"

namespace synth {

// The background music "main": a calm piece in F major at 80 beats per minute, sixteen bars
// (48 seconds) of soft pads, a plucked-string arpeggio, a round bass and a music-box melody,
// in a small room. The last sample runs on into the first.
class Music {
public:
    static constexpr double kBeatsPerMinute = 80.0;
    static constexpr int kBars = 16;
    static constexpr double kSeconds = kBars * 4 * 60.0 / kBeatsPerMinute;

    static Signal Main();
};

}  // namespace synth
