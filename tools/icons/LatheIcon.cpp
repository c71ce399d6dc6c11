#include "LatheIcon.h"

#include <array>
#include <cmath>

#include "Shapes.h"

namespace icons {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTop = 0.17f, kBottom = 0.83f;  // the piece's ends on the icon

// The turned profile: radius at points along the piece (0 top, 1 bottom), eased between the points
// like a cut that runs from one diameter to the next.
struct Point {
    float t, r;
};
constexpr std::array<Point, 12> kProfile = {{{0.00f, 0.075f},
                                             {0.05f, 0.095f},
                                             {0.10f, 0.060f},
                                             {0.16f, 0.105f},
                                             {0.23f, 0.055f},
                                             {0.42f, 0.150f},
                                             {0.60f, 0.215f},
                                             {0.76f, 0.150f},
                                             {0.83f, 0.090f},
                                             {0.90f, 0.150f},
                                             {0.96f, 0.140f},
                                             {1.00f, 0.125f}}};

float Radius(float t) {
    if (t <= 0.0f)
        return kProfile.front().r;
    for (std::size_t i = 1; i < kProfile.size(); ++i)
        if (t <= kProfile[i].t) {
            const Point& a = kProfile[i - 1];
            const Point& b = kProfile[i];
            const float s = (t - a.t) / (b.t - a.t);
            return a.r + (b.r - a.r) * (1.0f - std::cos(kPi * s)) * 0.5f;
        }
    return kProfile.back().r;
}

Rgba Tile(float u, float v) {
    const float d = RoundedBox(u, v, 0.04f, 0.04f, 0.96f, 0.96f, 0.2f);
    if (d > 0.0f)
        return {};
    const Rgba top{0.16f, 0.42f, 0.46f, 1.0f}, bottom{0.07f, 0.22f, 0.26f, 1.0f};
    Rgba c = Mix(top, bottom, v);
    // A faint glow behind the piece.
    const float glow = std::exp(-((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 9.0f);
    return Mix(c, {0.28f, 0.58f, 0.60f, 1.0f}, glow * 0.45f);
}

// A steel centre: a cone pointing into the piece's end, with its stub.
Rgba Centre(float u, float v, bool top) {
    const float tip = top ? kTop + 0.005f : kBottom - 0.005f;
    const float base = top ? 0.075f : 0.925f;
    const float along = (v - base) / (tip - base);  // 0 at the base, 1 at the tip
    if (along < 0.0f || along > 1.0f)
        return {};
    const float half = 0.055f * (1.0f - along * 0.9f);
    const float x = (u - 0.5f) / half;
    if (std::abs(x) > 1.0f)
        return {};
    const float light = 0.55f + 0.45f * std::cos((x + 0.35f) * 1.3f);
    return {0.62f * light + 0.1f, 0.66f * light + 0.1f, 0.72f * light + 0.12f, 1.0f};
}

Rgba Wood(float u, float v) {
    const float t = (v - kTop) / (kBottom - kTop);
    if (t < 0.0f || t > 1.0f)
        return {};
    const float r = Radius(t);
    const float x = (u - 0.5f) / r;
    if (std::abs(x) > 1.0f)
        return {};
    // The surface normal: round across, tilted up or down where the profile swells or narrows.
    const float dt = 0.004f;
    const float slope = (Radius(t + dt) - Radius(t - dt)) / (2.0f * dt) / (kBottom - kTop);
    const float nz0 = std::sqrt(std::max(0.0f, 1.0f - x * x));
    float nx = x, ny = -slope * nz0, nz = nz0;
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= len;
    ny /= len;
    nz /= len;
    const float lx = -0.55f, ly = -0.45f, lz = 0.70f;  // from the upper left, toward the viewer
    const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    // Highlight: the reflection of the light toward the viewer.
    const float hx = lx, hy = ly, hz = lz + 1.0f;
    const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const float shine = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 24.0f);
    // Grain: bands along the piece that wander a little, as in a spindle blank of beech.
    const float grain = 0.5f + 0.5f * std::sin(t * 46.0f + std::sin(t * 9.0f) * 2.5f + x * x * 3.0f);
    const Rgba light{0.86f, 0.62f, 0.37f, 1.0f}, dark{0.62f, 0.39f, 0.20f, 1.0f};
    Rgba c = Mix(light, dark, grain * grain * 0.40f);
    c = Scaled(c, 0.30f + 0.85f * diffuse);
    c.r += shine * 0.20f;
    c.g += shine * 0.16f;
    c.b += shine * 0.10f;
    return c;
}

}  // namespace

Rgba LatheIcon(float u, float v, float) {
    Rgba c = Tile(u, v);
    if (c.a == 0.0f)
        return c;
    // The piece's shadow falls to the lower right.
    const Rgba shadow = Wood(u - 0.025f, v - 0.02f);
    if (shadow.a > 0.0f)
        c = Scaled(c, 0.72f);
    for (bool top : {true, false}) {
        const Rgba centre = Centre(u, v, top);
        if (centre.a > 0.0f)
            c = Over(centre, c);
    }
    const Rgba wood = Wood(u, v);
    if (wood.a > 0.0f)
        c = Over(wood, c);
    return c;
}

}  // namespace icons
