#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/sdl/SdlEventTranslator.h"

namespace platform {

// The game's window: resizable, high-DPI aware, with a current OpenGL 3.3 core context and vsync when
// the driver offers it. Its event pump fills the engine's Input.
class SdlWindow {
public:
    // Opens the window; null with the reason in `error` when there is no display to open it on (or no
    // GL context to be had). SDL's offscreen driver counts as a display only when SDL_VIDEODRIVER asks
    // for it, so a terminal without a display is told so instead of getting an invisible window.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Feeds pending events to Input (call after Input::BeginFrame); false once the window was closed.
    bool PumpEvents();
    // Shows the frame drawn into the back buffer.
    void Present();

    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    float dpi() const { return dpi_; }
    bool vsync() const { return vsync_; }
    // The picture the desktop shows for the window (title bar, task switcher): `rgba` holds width x
    // height pixels, four bytes each, top row first. False when SDL refuses it.
    bool SetIcon(int width, int height, const std::vector<std::uint8_t>& rgba);

    // Sleeps until an event is waiting (it stays queued for PumpEvents) or `seconds` pass; true when
    // one is waiting.
    bool WaitForEvent(double seconds);
    // Whether an event is waiting for PumpEvents (without waiting for one).
    bool EventWaiting();
    // Whether the window was uncovered or resized since the last call: its picture must be drawn anew.
    bool TakeExposed();
    // Called with the new drawable size in pixels whenever the window changes size.
    void SetResizeHandler(std::function<void(int, int)> handler) { onResize_ = std::move(handler); }
    // The largest side the window is allowed (what its GL driver can draw, FrameSizeLimit): a window the
    // window system makes larger is set back to it, with one line, before a frame is drawn.
    int maximumSide() const { return maxSide_; }

private:
    SdlWindow() = default;
    void RefreshSizes();
    void HoldWithinLimit();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SdlEventTranslator translator_;
    std::function<void(int, int)> onResize_;
    int drawableW_ = 0, drawableH_ = 0;
    float dpi_ = 96.0f;
    bool vsync_ = false;
    bool exposed_ = true;
    int maxSide_ = 16384;
};

}  // namespace platform
