#pragma once

#include <algorithm>
#include <cstdlib>

#include "engine/Texture2D.h"

// Where two frames of the same size differ most: the largest difference of a colour channel and the
// first pixel that shows it.
struct FrameDifference {
    int largest = 0;
    int x = 0, y = 0;

    static FrameDifference Of(const engine::Texture2D& a, const engine::Texture2D& b) {
        FrameDifference d;
        const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const engine::Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
                const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                if (most > d.largest)
                    d = {most, x, y};
            }
        return d;
    }
};
