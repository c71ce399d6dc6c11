#include "lathe/Revolve.h"

#include <cstddef>

#include "lathe/Angles.h"

namespace lathe {

namespace {

constexpr float kHardEdge = 135.0f;  // corners this sharp or sharper get their own vertices

// The corner at `c` between the directions to `p` and `n`, in degrees.
float Corner(Vector2 p, Vector2 c, Vector2 n) {
    return Angles::Between(p - c, n - c);
}

// Cosine and sine of every ring angle, worked out once per build: the same values as computing them
// for each vertex.
struct RingTurns {
    std::vector<float> cos, sin;
    explicit RingTurns(int n) : cos(static_cast<std::size_t>(n)), sin(static_cast<std::size_t>(n)) {
        const float step = 360.0f / static_cast<float>(n);
        for (int j = 0; j < n; ++j) {
            const float degrees = step * static_cast<float>(j);
            cos[static_cast<std::size_t>(j)] = Angles::Cos(degrees);
            sin[static_cast<std::size_t>(j)] = Angles::Sin(degrees);
        }
    }
};

}  // namespace

void Revolve::Build(const Contour& lv2, float topLevel, int ringSize, std::vector<Vector3>& vertices,
                    std::vector<int>& cut, std::vector<int>& top) {
    const int n = ringSize < 3 ? 3 : ringSize;
    const std::size_t s = lv2.size();
    vertices.clear();
    cut.clear();
    top.clear();
    if (s >= 1) {
        vertices.emplace_back(lv2[0].x, lv2[0].y, 0.0f);
        vertices.emplace_back(lv2[s - 1].x, lv2[s - 1].y, 0.0f);
    }
    if (s < 3)
        return;

    const RingTurns turns(n);
    auto count = [&vertices] { return static_cast<int>(vertices.size()); };
    auto ring = [&](Vector2 p) {
        for (std::size_t j = 0; j < turns.cos.size(); ++j)
            vertices.emplace_back(p.x, p.y * turns.cos[j], p.y * turns.sin[j]);
    };
    // The triangle (a, c, b): the profile's winding turned to face out of the solid.
    auto tri = [](std::vector<int>& out, int a, int b, int c) {
        out.push_back(a);
        out.push_back(c);
        out.push_back(b);
    };
    // An end face: a fan from its centre vertex to every neighbouring pair of a ring, the last pair
    // closing the ring; the right end winds the other way round.
    auto fan = [&](int centre, int first, bool right) {
        for (int j = 1; j <= n; ++j) {
            const int a = first + j - 1;
            const int b = first + j % n;
            if (right) {
                tri(cut, centre, b, a);
            } else {
                tri(cut, centre, a, b);
            }
        }
    };

    for (std::size_t i = 1; i + 1 < s; ++i) {
        if (i == 1) {
            // Left end face: a fan from the left centre to the first ring.
            const int first = count();
            ring(lv2[1]);
            fan(0, first, false);
        } else {
            // Band from lv2[i - 1] to lv2[i].
            const bool isTop = lv2[i - 1].y <= topLevel && lv2[i].y <= topLevel;
            if (Corner(lv2[i - 2], lv2[i - 1], lv2[i]) <= kHardEdge) {
                const std::size_t from = vertices.size() - static_cast<std::size_t>(n);
                for (int j = 0; j < n; ++j)
                    vertices.push_back(vertices[from + static_cast<std::size_t>(j)]);
            }
            const int P = count() - n;
            const int C = count();
            ring(lv2[i]);
            // Two triangles between every neighbouring pair of the rings, the last pair closing them.
            std::vector<int>& out = isTop ? top : cut;
            for (int j = 1; j <= n; ++j) {
                const int a = j - 1;
                const int b = j % n;
                tri(out, C + b, P + b, P + a);
                tri(out, C + b, P + a, C + a);
            }
        }
        if (i == s - 2) {
            // Right end face: a fan from the right centre, on its own ring at a sharp corner.
            if (Corner(lv2[i - 1], lv2[i], lv2[i + 1]) <= kHardEdge)
                ring(lv2[i]);
            fan(1, count() - n, true);
        }
    }
}

}  // namespace lathe
