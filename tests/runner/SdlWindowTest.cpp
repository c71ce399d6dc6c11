// The window's event pump with real SDL events in its queue: input reaches Input, a size change reaches
// the handler, and closing is reported.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Input.h"
#include "engine/Texture2D.h"
#include "platform/sdl/SdlWindow.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <SDL_syswm.h>

namespace platform {
namespace {

using engine::Input;

// Events are pushed into SDL's own queue and a real SdlWindow pumps them, so the whole way from
// queue to Input and resize handler is covered. PumpEvents returns true while the window should
// stay open and false once a quit event has come. The second test hands the window an icon and,
// where an X server is present, asks that server what it received. Both tests fall back to SDL's
// offscreen driver when there is no display.
TEST(SdlWindow, PumpFeedsInputResizesAndReportsClosing) {
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = SdlWindow::Open("pump", 200, 100, error);
    ASSERT_TRUE(window) << error;
    // Empties the queue before the handler is set and Input is reset, so events from opening the
    // window cannot disturb the checks.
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
    // The event's own width and height stay zero, so the sizes the handler receives must come from
    // the window's drawable size.
    SDL_Event size{};
    size.type = SDL_WINDOWEVENT;
    size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    ASSERT_EQ(SDL_PushEvent(&size), 1);

    EXPECT_TRUE(window->PumpEvents());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Pixels per point: with a drawable 400 wide the scale is 2, and the press at x 20 arrives at
    // 40.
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
    // The button pressed above was not released, and Input is shared, so it is cleared for the
    // tests that follow.
    Input::Reset();
}

// The game's icon as the build draws it reaches the window system (under X, as _NET_WM_ICON).
TEST(SdlWindow, TheWindowCarriesTheGamesIcon) {
    // Must come before the window is opened, as SDL picks its video driver when it starts. The
    // final 0 keeps a driver already set in the environment.
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = SdlWindow::Open("icon", 120, 80, error);
    ASSERT_TRUE(window) << error;
    auto icon = engine::Texture2D::LoadPNGFile(std::string(TURNERY_BINARY_DIR) +
                                               "/assets/icons/com.brisvane.turnery.png");
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width(), 256);
    std::vector<std::uint8_t> rgba;
    // Goes from the highest row down to 0, because the texture counts rows from the bottom and the
    // icon is handed over top row first.
    for (int y = icon->height() - 1; y >= 0; --y)
        for (int x = 0; x < icon->width(); ++x) {
            const engine::Color32 c = icon->GetPixel32(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    // The buffer holds 256 x 256 x 4 = 262144 bytes, but 256 x 255 needs 261120; a size that does
    // not match the data is refused.
    EXPECT_FALSE(window->SetIcon(256, 255, rgba));
    ASSERT_TRUE(window->SetIcon(256, 256, rgba));

    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the struct, and the query fails unless it is
    // filled in first.
    SDL_VERSION(&info.version);
    // The window class is not asked for its SDL handle; the window whose GL context is current is
    // used instead, and the test ends early if there is none.
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    if (!std::getenv("DISPLAY") || !sdl || !SDL_GetWindowWMInfo(sdl, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;  // no X server to ask
    const test_support::TempDir dir("icon");
    // xprop is a separate program, so it sees what actually reached the X server. The format
    // prints the first two values of the property, width and height, with an x between them.
    const auto r = test_support::ProgramRun::Run(
        "xprop",
        "-id " + std::to_string(static_cast<unsigned long>(info.info.x11.window)) +
            " -f _NET_WM_ICON 32c ' $0x$1' _NET_WM_ICON",
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" 256x256"), std::string::npos) << r.out.substr(0, 200);
}

}  // namespace
}  // namespace platform
