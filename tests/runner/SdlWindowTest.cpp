// The window's event pump with real SDL events in its queue: input reaches Input, a size change reaches
// the handler, and closing is reported.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Input.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {
namespace {

using engine::Input;

TEST(SdlWindow, PumpFeedsInputResizesAndReportsClosing) {
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = SdlWindow::Open("pump", 200, 100, error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->PumpEvents());  // whatever the window system sent on opening
    int resizedW = 0, resizedH = 0;
    window->SetResizeHandler([&](int w, int h) {
        resizedW = w;
        resizedH = h;
    });
    Input::Reset();
    Input::BeginFrame();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 20;
    e.button.y = 10;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    SDL_Event touchFromMouse{};
    touchFromMouse.type = SDL_FINGERDOWN;
    touchFromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    ASSERT_EQ(SDL_PushEvent(&touchFromMouse), 1);
    SDL_Event size{};
    size.type = SDL_WINDOWEVENT;
    size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    ASSERT_EQ(SDL_PushEvent(&size), 1);

    EXPECT_TRUE(window->PumpEvents());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    const float scale = static_cast<float>(window->drawableWidth()) / 200.0f;
    EXPECT_EQ(Input::mousePosition().x, 20.0f * scale);
    EXPECT_EQ(Input::mousePosition().y, static_cast<float>(window->drawableHeight()) - 10.0f * scale);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(resizedW, window->drawableWidth());
    EXPECT_EQ(resizedH, window->drawableHeight());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(window->PumpEvents());
    Input::Reset();
}

}  // namespace
}  // namespace platform
