#pragma once

#include <algorithm>

#include "platform/gl/GlApi.h"

namespace platform {

// How large a frame the GL driver can draw: the least of its largest texture, renderbuffer and viewport
// (16384 a side on Mesa's software rasterizer, which fails beyond it). A window the window system
// makes larger is held at this size, and the renderer's targets never pass it.
class FrameSizeLimit {
public:
    struct Size {
        int width = 1, height = 1;
        bool operator==(const Size&) const = default;
    };

    // The size kept for a request of `width` x `height`: each side at least 1 and at most `maxSide`.
    static constexpr Size Fit(int width, int height, int maxSide) {
        const int side = std::max(1, maxSide);
        return {std::clamp(width, 1, side), std::clamp(height, 1, side)};
    }

    // The least of the driver's limits (each taken as reported; a limit it reports as 0 or less is
    // no limit); `fallback` when none is reported.
    static constexpr int LeastOf(int maxTexture, int maxRenderbuffer, int maxViewportW, int maxViewportH,
                                 int fallback = kFallback) {
        int least = 0;
        for (int v : {maxTexture, maxRenderbuffer, maxViewportW, maxViewportH})
            if (v > 0)
                least = least == 0 ? v : std::min(least, v);
        return least == 0 ? fallback : least;
    }

    // The limits of the GL context that is current.
    static int Query() {
        GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
        return LeastOf(texture, renderbuffer, viewport[0], viewport[1]);
    }

    // The largest window size the command line takes too.
    static constexpr int kFallback = 16384;
};

}  // namespace platform
