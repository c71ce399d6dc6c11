/*
 * Draws a chisel's picture from its body size and tip outline. Make closes the two into one
 * polygon, takes 16 samples in each pixel, and turns them into coverage for the alpha and a grey
 * level that darkens toward the edge. Inside and EdgeDistance answer the two questions asked of
 * each sample.
 */
#include "screens/ChiselIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace screens {

namespace {

// Inside the closed outline (even-odd rule).
bool Inside(const lathe::Contour& poly, float x, float y) {
    bool in = false;
    // Starting j at the last point includes the closing edge. The division is reached only for
    // edges that cross height y, so a level edge cannot divide by zero.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const lathe::Vector2 a = poly[i], b = poly[j];
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

// Distance from (x, y) to the outline's nearest edge.
float EdgeDistance(const lathe::Contour& poly, float x, float y) {
    float best = 1e9f;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const lathe::Vector2 a = poly[j], b = poly[i];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len2 = dx * dx + dy * dy;
        // Two equal points in a row have no length; t = 0 then measures to the point itself.
        float t = len2 > 0.0f ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float px = a.x + t * dx - x, py = a.y + t * dy - y;
        best = std::min(best, std::sqrt(px * px + py * py));
    }
    return best;
}

}  // namespace

std::shared_ptr<engine::Sprite> ChiselIcon::Make(lathe::Vector2 size, const lathe::Contour& tip, int pixels) {
    const int n = std::max(8, pixels);
    // The blade: the body's sides running well below the picture, the tip on top.
    const float bottom = size.y - kBelow - 1.0f;
    // The points run up the left side, along the tip and down the right, so the tip must be given
    // from left to right. The bottom lies one unit below the picture, out of view.
    lathe::Contour outline{{-size.x, bottom}, {-size.x, size.y}};
    outline.insert(outline.end(), tip.begin(), tip.end());
    outline.push_back({size.x, size.y});
    outline.push_back({size.x, bottom});

    const float unitsPerPixel = std::max(kWidth, kBelow + kAbove) / static_cast<float>(n);
    const float left = -0.5f * kWidth, low = size.y - kBelow;
    const float rim = 2.2f * unitsPerPixel;
    auto tex = std::make_shared<engine::Texture2D>(n, n);
    constexpr int kSamples = 4;
    for (int py = 0; py < n; ++py) {
        for (int px = 0; px < n; ++px) {
            float cover = 0.0f, shade = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = left + (static_cast<float>(px) + (sx + 0.5f) / kSamples) * unitsPerPixel;
                    const float y = low + (static_cast<float>(py) + (sy + 0.5f) / kSamples) * unitsPerPixel;
                    if (!Inside(outline, x, y))
                        continue;
                    cover += 1.0f;
                    // The rim: a little darker toward the edge, like a bevel catching less light.
                    const float d = EdgeDistance(outline, x, y);
                    // The shade rises from 0.62 at the edge to 0.81 halfway through the rim and 1
                    // at its inner side.
                    shade += d < rim ? 0.62f + 0.38f * d / rim : 1.0f;
                }
            const float samples = static_cast<float>(kSamples * kSamples);
            const float alpha = cover / samples;
            // Averaged over the covered samples only, so a half-covered pixel gets alpha 0.5
            // without its grey being darkened by the empty half.
            const float grey = cover > 0.0f ? shade / cover : 1.0f;
            // The body fades out toward the bottom of the picture.
            const float fade =
                std::clamp(static_cast<float>(py) / (0.3f * static_cast<float>(n)), 0.0f, 1.0f);
            // Row 0 is the bottom. At 100 pixels the fade makes it fully clear, row 15 half
            // visible and row 30 upward unchanged.
            tex->SetPixel(px, py, {grey, grey, grey, alpha * fade});
        }
    }
    tex->Apply();
    return engine::Sprite::Create(tex);
}

}  // namespace screens
