#pragma once

#include <string>

namespace platform {

// The renderer's shaders, written once for both GL 3.3 core and GLES 3.0: each body is compiled with
// the prefix of the context's language version.
struct GlShaderSources {
    static std::string Prefix(bool gles);

    // The noise and lighting functions both lit stages share; compiled in front of each (after the
    // kind's defines).
    static const char* LitCommon();
    static const char* LitVertex();
    static const char* LitFragment();
    static const char* UnlitVertex();
    static const char* UnlitFragment();
    static const char* UiVertex();
    static const char* UiFragment();
    static const char* BackdropVertex();
    static const char* BackdropFragment();
    static const char* BlitVertex();
    static const char* BlitFragment();
    static const char* UpscaleVertex();
    static const char* UpscaleFragment();
    // Rectangles given in frame pixels (uScreen the frame's size), read from a picture of the frame.
    static const char* CompositeVertex();
};

}  // namespace platform
