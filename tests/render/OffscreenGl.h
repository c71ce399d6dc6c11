#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

// A hidden SDL window with a GL context for drawing tests: SDL's offscreen EGL driver when there is no
// display, Mesa's shader cache kept in a temporary folder.
class OffscreenGl {
public:
    enum class Api { Core33, Es30 };

    OffscreenGl(int width, int height, Api api = Api::Core33);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};
