#pragma once

// A hidden window with a GL 3.3 core context for the frame benchmarks (SDL's offscreen EGL driver
// when there is no display). Mesa's shader cache goes to `cache`, so a run never fills the user's.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace bench_support {

class BenchGlWindow {
public:
    BenchGlWindow(const char* title, int w, int h, const std::filesystem::path& cache) {
        std::filesystem::create_directories(cache);
        setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow(title, 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_)
            context_ = SDL_GL_CreateContext(window_);
        if (context_)
            SDL_GL_MakeCurrent(window_, context_);
    }
    ~BenchGlWindow() {
        if (context_)
            SDL_GL_DeleteContext(context_);
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    BenchGlWindow(const BenchGlWindow&) = delete;
    BenchGlWindow& operator=(const BenchGlWindow&) = delete;

    bool ready() const { return context_ != nullptr; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace bench_support
