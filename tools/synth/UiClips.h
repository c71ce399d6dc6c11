#pragma once

#include "Signal.h"

namespace synth {

// The small interface sounds: soft, short and woody, so they can be heard many times a minute.
class UiClips {
public:
    static Signal Hover();    // pointer enters a button: a light rising blip
    static Signal Click();    // button pressed: a wood-block "tok"
    static Signal Tick();     // showcase slider moved: a tiny ratchet tick
    static Signal Color();    // paint applied: a droplet "bloop" with a small chime
    static Signal Capture();  // screenshot: a two-stage camera shutter
};

}  // namespace synth
