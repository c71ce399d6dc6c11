#pragma once

#include <string>

#include <SDL.h>

namespace platform {

// Turns SDL's input events into the engine's Input: pointer and touch positions in drawable pixels
// from the bottom-left corner, wheel notches as the "Mouse ScrollWheel" axis, touches with SDL's finger
// ids, keys by lower-case name ("escape", "space", "return", "a"). The synthetic mouse-from-touch and
// touch-from-mouse events are dropped (and switched off by the window), so nothing counts twice.
class SdlEventTranslator {
public:
    // The window's size in screen coordinates and its drawable size in pixels (larger on high-DPI).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // Feeds one event to Input; false when it is not an input event (or one that is dropped).
    bool Handle(const SDL_Event& e) const;

    // "escape", "space", "return", "a", "left shift"...; empty for keys without a name.
    static std::string KeyName(SDL_Keycode key);

private:
    float PixelX(float windowX) const;
    float PixelY(float windowY) const;  // flipped to count from the bottom

    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
};

}  // namespace platform
