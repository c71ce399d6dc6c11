#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Rect.h"

namespace platform {

// A box of whole pixels of a frame, [x0, x1) x [y0, y1), origin bottom-left like GL's.
struct GlPixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0L : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool Overlaps(const GlPixelBox& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool Contains(const GlPixelBox& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
    GlPixelBox Union(const GlPixelBox& o) const {
        if (empty())
            return o;
        if (o.empty())
            return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    GlPixelBox Intersect(const GlPixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The whole pixels a rectangle touches.
    static GlPixelBox Around(const engine::Rect& r) {
        return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(r.y + r.height))};
    }
    // The whole pixels inside a rectangle.
    static GlPixelBox Inside(const engine::Rect& r) {
        return {static_cast<int>(std::ceil(r.x)), static_cast<int>(std::ceil(r.y)),
                static_cast<int>(std::floor(r.x + r.width)), static_cast<int>(std::floor(r.y + r.height))};
    }
    bool operator==(const GlPixelBox&) const = default;
};

}  // namespace platform
