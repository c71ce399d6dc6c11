#pragma once

#include "Signal.h"

namespace synth {

// The showcase's finish: a sparkle when the piece is done and, a second later, a small choir's
// delighted "wow".
class CelebrationClips {
public:
    static Signal Magic();
    static Signal Omg();
};

}  // namespace synth
