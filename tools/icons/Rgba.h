#pragma once

namespace icons {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// `top` laid over `under` (straight alpha both).
inline Rgba Over(const Rgba& top, const Rgba& under) {
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 0.0f)
        return {};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

inline Rgba Scaled(const Rgba& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

inline Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace icons
