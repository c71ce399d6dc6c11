/*
 * Opens a hidden window with a GL context of the requested kind for drawing tests. Environment,
 * video subsystem, attributes, window and context follow in that order, each needing the ones
 * before. A failing step leaves its reason in error_ and ends the setup, and the destructor
 * releases whatever was made.
 */
#include "OffscreenGl.h"

#include <cstdlib>

OffscreenGl::OffscreenGl(int width, int height, Api api) {
    auto cache = std::filesystem::temp_directory_path() / "turnery-render-tests-cache";
    std::filesystem::create_directories(cache);
    setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    // A real display or a driver already chosen in the environment wins over the offscreen one.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // SDL reads these attributes when it creates the window and context, so they are set before
    // both.
    if (api == Api::Es30) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        error_ = SDL_GetError();
    else
        SDL_GL_MakeCurrent(window_, context_);
}

OffscreenGl::~OffscreenGl() {
    // The context goes before the window it was created for.
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
