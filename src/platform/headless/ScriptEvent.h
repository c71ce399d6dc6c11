#pragma once

#include <string>

namespace platform {

// One timed line of an input script. Pointer and touch coordinates are window pixels with the origin
// at the top-left corner, as screen tools give them.
struct ScriptEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        Key,
        KeyDown,
        KeyUp,
        Click,
        Quit
    };

    double time = 0.0;  // seconds since the start of the run
    Kind kind = Kind::PointerMove;
    float x = 0.0f;
    float y = 0.0f;
    float steps = 0.0f;  // wheel notches, positive away from the player
    int finger = 0;
    int button = 0;  // of down and up: 0 left, 1 right, 2 middle
    std::string key;
    std::string path;  // the element a click presses, as the scene dump names it ("Canvas/Footer/Next")
    int line = 0;      // where it came from in the file
};

}  // namespace platform
