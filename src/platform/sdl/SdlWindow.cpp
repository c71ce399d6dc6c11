#include "platform/sdl/SdlWindow.h"

#include "engine/Debug.h"
#include "platform/gl/FrameSizeLimit.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {
// Keeps the GL driver's libraries loaded until the process ends. Mesa unloads its driver when the
// context goes; the driver's caches are then out of reach of everyone, which the leak checker of the
// sanitizer builds reports (with no name to suppress it by) as a leak of ours.
void PinGlDriver() {
#ifndef __EMSCRIPTEN__
    std::vector<std::string> libs;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string_view::npos ||
                name.find("libLLVM") != std::string_view::npos ||
                name.find("libgallium") != std::string_view::npos ||
                name.find("_mesa") != std::string_view::npos)
                static_cast<std::vector<std::string>*>(data)->emplace_back(name);
            return 0;
        },
        &libs);
    for (const std::string& lib : libs)
        dlopen(lib.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

bool DriverAskedFor(std::string_view driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver == asked;
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    // No display server to talk to: say so before SDL probes for one (and libraries print noise).
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        error = "no display available (set DISPLAY, or SDL_VIDEODRIVER=offscreen for an invisible window)";
        return nullptr;
    }
#endif
    // Touches stay touches and the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A press that also brings the window to the front still presses what it is on (SDL drops it by
    // default, so the first tap on the game's window would do nothing).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !DriverAskedFor(name)) {
        error = "no display available (set DISPLAY, or SDL_VIDEODRIVER=offscreen for an invisible window)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());  // from here on it closes what it opened

#ifdef __EMSCRIPTEN__
    // The browser: OpenGL ES 3.0, which is WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot get an OpenGL 3.3 / OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    PinGlDriver();
    w->maxSide_ = FrameSizeLimit::Query();
    SDL_SetWindowMaximumSize(w->window_, w->maxSide_, w->maxSide_);
    // The offscreen driver accepts a swap interval but never waits for one.
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0 && name != "offscreen";
    w->RefreshSizes();
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::HoldWithinLimit() {
    // The drawable may be larger than the window (high DPI): the limit binds the drawable.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (dw <= maxSide_ && dh <= maxSide_)
        return;
    const double ratio = ww > 0 && dw > 0 ? static_cast<double>(dw) / ww : 1.0;
    const int side = std::max(1, static_cast<int>(maxSide_ / ratio));
    const FrameSizeLimit::Size kept = FrameSizeLimit::Fit(ww, wh, side);
    engine::Debug::LogWarning("window: " + std::to_string(dw) + "x" + std::to_string(dh) +
                              " is more than the GL driver draws (" + std::to_string(maxSide_) +
                              " a side); the window is kept at " + std::to_string(kept.width) + "x" +
                              std::to_string(kept.height));
    SDL_SetWindowSize(window_, kept.width, kept.height);
}

void SdlWindow::RefreshSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    if (drawableW_ <= 0 || drawableH_ <= 0) {
        drawableW_ = ww;
        drawableH_ = wh;
    }
    translator_.SetSizes(ww, wh, drawableW_, drawableH_);
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
        dpi_ = ddpi * (ww > 0 ? static_cast<float>(drawableW_) / static_cast<float>(ww) : 1.0f);
}

bool SdlWindow::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            open = false;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                open = false;
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                exposed_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                exposed_ = true;
                HoldWithinLimit();
                RefreshSizes();
                if (onResize_)
                    onResize_(drawableW_, drawableH_);
            }
            continue;
        }
        translator_.Handle(e);
    }
    return open;
}

bool SdlWindow::SetIcon(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return false;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                           height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return false;
    SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
    return true;
}

bool SdlWindow::WaitForEvent(double seconds) {
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0)) == 1;
}

bool SdlWindow::EventWaiting() {
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

bool SdlWindow::TakeExposed() {
    const bool e = exposed_;
    exposed_ = false;
    return e;
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform

// libdbus keeps process-wide state that only dbus_shutdown() frees, and SDL leaves that call to the
// program; the sanitizer builds would report it as a leak at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
