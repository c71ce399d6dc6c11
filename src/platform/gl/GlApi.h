#pragma once

// The GL entry points: libepoxy on the desktop (desktop OpenGL or GLES, whichever the context is),
// emscripten's OpenGL ES 3 (WebGL 2) in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform {

// Whether the current context is OpenGL ES (the shaders' ES path), not desktop OpenGL.
inline bool GlContextIsEs() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

}  // namespace platform
