// SDL's events reach Input in drawable pixels from the bottom-left, synthetic duplicates dropped.

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "platform/headless/KeyNames.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "support/FreshProcess.h"

namespace platform {
namespace {

using engine::Input;

// Hand-made SDL events are passed to SdlEventTranslator::Handle, and the result is read back from
// Input. Handle returns true when it used the event and false when it dropped it. The fixture sets
// the window and drawable sizes and opens an input frame before each test, and its static helpers
// build the mouse, finger and key events. Input is shared state, so a test that needs a new frame
// calls Input::BeginFrame itself.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // A high-DPI window: 540x960 points drawn at 1080x1920 pixels.
        t_.SetSizes(540, 960, 1080, 1920);
        Input::BeginFrame();
    }
    test_support::FreshProcess fresh_;

    // SDL_Event is a union, so the fields must be written through the member that fits the type:
    // motion for a move, button for a press or release. The button argument is ignored for a move.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = button;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as points. The
    // default touch id stands for a real device, as opposed to SDL_MOUSE_TOUCHID.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A repeat other than 0 marks a key press that the system generates while the key is held.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }

    SdlEventTranslator t_;
};

TEST_F(SdlEvents, MouseInDrawablePixelsFromTheBottom) {
    EXPECT_TRUE(t_.Handle(Mouse(SDL_MOUSEMOTION, 100, 200)));
    // 100 points become 200 pixels; 200 points from the top become 400 pixels, or 1520 from the
    // bottom.
    EXPECT_EQ(Input::mousePosition().x, 200.0f);
    EXPECT_EQ(Input::mousePosition().y, 1920.0f - 400.0f);
    // A press carries a position too and moves the pointer without a motion event: 960 points is
    // the bottom edge, so y becomes 0.
    EXPECT_TRUE(t_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 960)));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().y, 0.0f);
    EXPECT_TRUE(t_.Handle(Mouse(SDL_MOUSEBUTTONUP, 0, 960, 0, SDL_BUTTON_LEFT)));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(t_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT)));
    // SDL numbers the right button 3, while Input knows it as 1.
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(SdlEvents, WheelNotchesWithFlippedDirection) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    EXPECT_TRUE(t_.Handle(e));
    e.wheel.y = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(t_.Handle(e));
    // Both events fall in one frame and add up: 1 notch, then 2 with the direction flipped, gives
    // 1 - 2 = -1.
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -1.0f);
}

TEST_F(SdlEvents, TouchesKeepSdlFingerIdsAndPixels) {
    EXPECT_TRUE(t_.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f)));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).position.x, 270.0f);
    // A quarter of 1920 is 480 from the top, which is 1440 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position.y, 1440.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    // A phase belongs to a frame, so a new one is begun before the finger moves and again before
    // it lifts.
    Input::BeginFrame();
    EXPECT_TRUE(t_.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)));
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position.x, 540.0f);
    Input::BeginFrame();
    EXPECT_TRUE(t_.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)));
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST_F(SdlEvents, SyntheticEventsCountOnce) {
    // A mouse made from a touch, and a touch made from the mouse, are both dropped.
    EXPECT_FALSE(t_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(t_.Handle(Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A dropped event must leave no trace at all: a touch screen alone must not make a mouse seem
    // present.
    EXPECT_FALSE(Input::mousePresent());
    EXPECT_FALSE(t_.Handle(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEvents, EveryKeyNameAScriptMayUseIsOneTheWindowGives) {
    for (std::string_view name : KeyNames::All()) {
        // Goes both ways: SDL must know the name, and the key it gives must translate back to the
        // same name. Otherwise a script could use a key that the real window reports differently.
        const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
        EXPECT_NE(key, SDLK_UNKNOWN) << name;
        EXPECT_EQ(SdlEventTranslator::KeyName(key), name);
    }
    EXPECT_TRUE(KeyNames::Known("left shift"));
    EXPECT_FALSE(KeyNames::Known("Escape"));  // scripts are lowered before the check
}

TEST_F(SdlEvents, KeysByLowerCaseNameWithoutRepeats) {
    EXPECT_EQ(SdlEventTranslator::KeyName(SDLK_ESCAPE), "escape");
    EXPECT_EQ(SdlEventTranslator::KeyName(SDLK_SPACE), "space");
    EXPECT_EQ(SdlEventTranslator::KeyName(SDLK_RETURN), "return");
    EXPECT_EQ(SdlEventTranslator::KeyName(SDLK_a), "a");
    EXPECT_TRUE(t_.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE)));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    Input::BeginFrame();
    // The repeat is dropped, so the key does not count as newly pressed in this frame, yet it is
    // still held.
    EXPECT_FALSE(t_.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1)));
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_TRUE(t_.Handle(Key(SDL_KEYUP, SDLK_ESCAPE)));
    EXPECT_TRUE(Input::GetKeyUp("escape"));
}

}  // namespace
}  // namespace platform
