/*
 * Translates SDL window events into the engine's Input calls. SetSizes records the window and
 * drawable sizes, and Handle uses them to turn positions into drawable pixels counted up from the
 * bottom. Mouse positions go through PixelX and PixelY, while finger positions are scaled
 * directly. The sizes stay in use until SetSizes is called again, so they must follow a window
 * resize.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <cctype>

#include "engine/Input.h"

namespace platform {

namespace {
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

void SdlEventTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // Sizes of zero or less are replaced so that the conversions never divide by zero; a missing
    // drawable size falls back to the window's, a scale of 1.
    windowW_ = windowWidth > 0 ? windowWidth : 1;
    windowH_ = windowHeight > 0 ? windowHeight : 1;
    drawableW_ = drawableWidth > 0 ? drawableWidth : windowW_;
    drawableH_ = drawableHeight > 0 ? drawableHeight : windowH_;
}

float SdlEventTranslator::PixelX(float windowX) const {
    return windowX * static_cast<float>(drawableW_) / static_cast<float>(windowW_);
}

float SdlEventTranslator::PixelY(float windowY) const {
    // On a high-density display the two sizes differ: with a window 600 high and a drawable 1200
    // high, y 150 becomes 1200 - 300 = 900.
    return static_cast<float>(drawableH_) -
           windowY * static_cast<float>(drawableH_) / static_cast<float>(windowH_);
}

bool SdlEventTranslator::Handle(const SDL_Event& e) const {
    using engine::Input;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as mouse events. Those are skipped because the finger
            // events already carry the touch, which would otherwise count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            Input::MouseMove(PixelX(static_cast<float>(e.motion.x)), PixelY(static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                return false;
            Input::MouseMove(PixelX(static_cast<float>(e.button.x)), PixelY(static_cast<float>(e.button.y)));
            const int b = EngineButton(e.button.button);
            if (b < 0)
                return false;
            Input::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID)
                return false;
            float steps = static_cast<float>(e.wheel.y);
            // A flipped direction means the system has reversed the sign, as with natural
            // scrolling; negating restores the usual one.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                steps = -steps;
            // A purely horizontal scroll has no vertical part and is not passed on.
            if (steps == 0.0f)
                return false;
            Input::Wheel(steps);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: a touch that SDL made from the mouse is left to the mouse events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return false;
            const int id = static_cast<int>(e.tfinger.fingerId);
            const float x = e.tfinger.x * static_cast<float>(drawableW_);
            // Finger positions are fractions from 0 to 1 of the window, so they scale by the
            // drawable size alone: 0.25 from the top of 1200 pixels gives 900.
            const float y = (1.0f - e.tfinger.y) * static_cast<float>(drawableH_);
            if (e.type == SDL_FINGERDOWN)
                Input::TouchDown(id, x, y);
            else if (e.type == SDL_FINGERMOTION)
                Input::TouchMove(id, x, y);
            else
                Input::TouchUp(id, x, y);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats of a held key are dropped, so holding it gives one press and one release.
            if (e.key.repeat)
                return false;
            const std::string name = KeyName(e.key.keysym.sym);
            if (name.empty())
                return false;
            Input::Key(name, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

// Gives SDL's key name in lower case, such as "left shift", or an empty string for a key SDL has
// no name for. The cast to unsigned char is needed because tolower is undefined for negative
// values, which bytes of non-ASCII names can have.
std::string SdlEventTranslator::KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace platform
