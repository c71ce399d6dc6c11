#pragma once

namespace engine {

// The window's drawable size in pixels and its density.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void Set(int w, int h, float dpi = 96.0f) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
        dpi_ = dpi > 0.0f ? dpi : 96.0f;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 96.0f;
};

}  // namespace engine
