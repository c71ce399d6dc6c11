// The solid of revolution of a workpiece profile: the mesh of the displayed piece and of every
// severed piece.
#include <cstddef>

#include "lathe/Angles.h"
#include "lathe/Wood.h"

namespace lathe {

namespace {

constexpr int kRing = 18;            // vertices per ring
constexpr float kRingStep = 20.0f;   // degrees between neighbouring ring vertices
constexpr float kHardEdge = 135.0f;  // corners this sharp or sharper get their own vertices

// Cosine and sine of every ring angle (20 j degrees), worked out once: the same values as computing
// them for each vertex, without 36 calls per ring.
struct RingTurns {
    float cos[kRing];
    float sin[kRing];
    RingTurns() {
        for (int j = 0; j < kRing; ++j) {
            const float degrees = kRingStep * static_cast<float>(j);
            cos[j] = Angles::Cos(degrees);
            sin[j] = Angles::Sin(degrees);
        }
    }
};

const RingTurns& Turns() {
    static const RingTurns turns;
    return turns;
}

// The corner at `c` between the directions to `p` and `n`, in degrees.
float Corner(Vector2 p, Vector2 c, Vector2 n) {
    return Angles::Between(p - c, n - c);
}

}  // namespace

void Wood::MakeMesh(int id0, int id1, int id2, bool isTOP) {
    std::vector<int>& out = isTOP ? trianglesTOP : triangles;
    out.push_back(id0);
    out.push_back(id2);
    out.push_back(id1);
}

void Wood::MakeMesh(int id0, int id1, int id2, int id3, bool isTOP) {
    MakeMesh(id0, id1, id2, isTOP);
    MakeMesh(id0, id2, id3, isTOP);
}

void Wood::AppendRing(Vector2 p) {
    const RingTurns& t = Turns();
    for (int j = 0; j < kRing; ++j) {
        vertices.emplace_back(p.x, p.y * t.cos[j], p.y * t.sin[j]);
    }
}

void Wood::getMesh3D(const Contour& lv2, engine::Mesh& mm) {
    const std::size_t s = lv2.size();
    const float thr = Size.y / 100.0f - Size.y;
    vertices.clear();
    triangles.clear();
    trianglesTOP.clear();

    if (s >= 1) {
        vertices.emplace_back(lv2[0].x, lv2[0].y, 0.0f);
        vertices.emplace_back(lv2[s - 1].x, lv2[s - 1].y, 0.0f);
    }
    auto count = [this] { return static_cast<int>(vertices.size()); };
    // An end face: a fan from its centre vertex to every neighbouring pair of a ring, the last pair
    // closing the ring; the right end winds the other way round.
    auto fan = [this](int centre, int ring, bool right) {
        for (int j = 1; j <= kRing; ++j) {
            const int a = ring + j - 1;
            const int b = ring + j % kRing;
            if (right) {
                MakeMesh(centre, b, a, false);
            } else {
                MakeMesh(centre, a, b, false);
            }
        }
    };

    for (std::size_t i = 1; s >= 3 && i + 1 < s; ++i) {
        if (i == 1) {
            // Left end face: a fan from the left centre to the first ring.
            const int first = count();
            AppendRing(lv2[1]);
            fan(0, first, false);
        } else {
            // Band from lv2[i - 1] to lv2[i].
            const bool top = lv2[i - 1].y <= thr && lv2[i].y <= thr;
            if (Corner(lv2[i - 2], lv2[i - 1], lv2[i]) <= kHardEdge) {
                const std::size_t from = vertices.size() - kRing;
                for (int j = 0; j < kRing; ++j) {
                    vertices.push_back(vertices[from + static_cast<std::size_t>(j)]);
                }
            }
            const int P = count() - kRing;
            const int C = count();
            AppendRing(lv2[i]);
            // Two triangles between every neighbouring pair of the rings, the last pair closing them.
            for (int j = 1; j <= kRing; ++j) {
                const int a = j - 1;
                const int b = j % kRing;
                MakeMesh(C + b, P + b, P + a, top);
                MakeMesh(C + b, P + a, C + a, top);
            }
        }
        if (i == s - 2) {
            // Right end face: a fan from the right centre, on its own ring at a sharp corner.
            if (Corner(lv2[i - 1], lv2[i], lv2[i + 1]) <= kHardEdge) {
                AppendRing(lv2[i]);
            }
            fan(1, count() - kRing, true);
        }
    }

    mm.Clear();
    mm.SetVertices(vertices);
    mm.set_subMeshCount(2);
    // The bounds come from the vertices alone, and SetVertices has just worked them out.
    mm.SetTriangles(triangles, 0, false);
    mm.SetTriangles(trianglesTOP, 1, false);
    mm.RecalculateNormals();
}

}  // namespace lathe
