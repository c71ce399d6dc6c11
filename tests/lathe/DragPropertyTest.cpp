#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <string>

#include "lathe/ChiselDrag.h"
#include "lathe/Expantions.h"
#include "lathe/ProfileAsserts.h"

namespace lathe {
namespace {

using testing::Describe;
using testing::DragChisels;
using testing::MeetsProfileInvariants;

// FNV-1a over the bit patterns of every profile a drag produces: the recorded fingerprint of the
// cut's exact arithmetic. Any change in a single result changes it.
struct Fingerprint {
    std::uint64_t h = 0xCBF29CE484222325ull;
    void Add(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 0x100000001B3ull;
        }
    }
    void Add(const Contour& c) {
        Add(static_cast<std::uint32_t>(c.size()));
        for (const Vector2 p : c) {
            Add(std::bit_cast<std::uint32_t>(p.x));
            Add(std::bit_cast<std::uint32_t>(p.y));
        }
    }
};

// How deep a chisel point may lie inside the piece after a cycle. The cleanup drops a point within
// 0.1 of both its neighbours, so a notch narrower than that is not kept and the chord left in its
// place may cover a chisel corner: the written cut's own successful cuts leave corners up to 0.085
// deep in these drags, and a pointed tip pushed 0.05 in makes a notch the cleanup takes out again.
// A chisel that sinks into uncut wood goes past it within a few steps.
constexpr float kDepth = 0.1f;

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return static_cast<float>(std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
}

// The deepest point of the chisel outline inside the piece's world outline (0 when none is inside).
float DeepestChiselPoint(const WoodProfile& wood, const Contour& outline) {
    Contour world;
    for (const Vector2 p : wood.contour) {
        world.push_back(p + wood.placement);
    }
    float deepest = 0.0f;
    for (const Vector2 p : outline) {
        if (world.size() < 3 || !Expantions::HasIntersections(p, world, false)) {
            continue;
        }
        float d = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < world.size(); ++i) {
            d = std::min(d, DistanceToSegment(p, world[i], world[(i + 1) % world.size()]));
        }
        deepest = std::max(deepest, d);
    }
    return deepest;
}

struct Drag {
    std::uint64_t seed;
    Vector2 placement;
    int cycles;
    // Whether the written cut refused some cycle in which the chisel reached into the wood, so that
    // the polygon difference cut instead.
    bool needsDifference;
    std::uint64_t fingerprint;
};

// Seeded drags, after every cycle: a rejected cycle leaves the piece alone; a successful one keeps the
// profile invariants and finite pieces; and no chisel point is left inside the wood deeper than the
// cleanup's reach (before the difference stood in for the refusals, the chisel sank into uncut wood).
// The drags whose cycles the written cut all managed give its recorded results bit for bit.
TEST(DragProperty, EveryCycleKeepsTheInvariantsAndLeavesNoChiselInTheWood) {
    const Drag drags[] = {
        // The written cut alone managed every cycle: its results, recorded before the difference
        // existed, bit for bit.
        {7, {0.5f, -0.25f}, 1500, false, 0x23b74b795671e2a0ull},
        {11, {0, 0}, 1500, false, 0x991cc9f4118c77a5ull},
        // Drags in which the difference stands in for some refusals.
        {1, {0, 0}, 4000, true, 0x63ae0258de7a241bull},
        {2, {0, 0}, 4000, true, 0x6fc04547f129ee63ull},
        {3, {1, 2}, 4000, true, 0x6ad652951447b698ull},
        {4, {-0.37f, 0.61f}, 4000, true, 0x9acdbb99d2f502c4ull},
        {9, {0, 0}, 1500, true, 0xa2c6de1f59bd0ebbull},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE("seed " + std::to_string(d.seed));
        int removed = 0;
        int pieces = 0;
        int failures = 0;
        std::size_t differenceCuts = 0;
        Fingerprint fp;
        DragChisels(d.seed, d.placement, d.cycles,
                    [&](const WoodProfile& wood, const Contour& outline, bool cut, const Contour& before) {
                        differenceCuts = wood.differenceCuts;
                        fp.Add(cut ? 1u : 0u);
                        const float depth = DeepestChiselPoint(wood, outline);
                        if (depth > kDepth && failures++ < 5) {
                            ADD_FAILURE() << "a chisel point is " << depth << " deep in the wood"
                                          << (cut ? " after a cut" : " after a refusal") << "\nprofile "
                                          << Describe(wood.contour) << "\nbefore " << Describe(before)
                                          << "\nchisel " << Describe(outline);
                        }
                        if (!cut) {
                            if (wood.contour != before) {
                                ++failures;
                                ADD_FAILURE() << "a rejected cut changed the piece";
                            }
                            return;
                        }
                        ++removed;
                        fp.Add(wood.contour);
                        for (const Contour& piece : wood.contour_DEL) {
                            ++pieces;
                            fp.Add(piece);
                            for (const Vector2 p : piece) {
                                if (!lathe::IsFinite(p)) {
                                    ++failures;
                                    ADD_FAILURE() << "non-finite piece " << Describe(piece);
                                }
                            }
                        }
                        const auto ok = MeetsProfileInvariants(wood);
                        if (!ok && failures++ < 5) {
                            ADD_FAILURE() << ok.message() << "\nbefore " << Describe(before) << "\nchisel "
                                          << Describe(outline);
                        }
                    });
        EXPECT_EQ(failures, 0);
        // The drags do carve: a piece that froze would stop removing wood.
        EXPECT_GT(removed, d.cycles / 10);
        EXPECT_GT(pieces, 0);
        EXPECT_EQ(differenceCuts > 0, d.needsDifference) << differenceCuts << " difference cuts";
        // Recorded results: a faster cut must give every one of them bit for bit.
        EXPECT_EQ(fp.h, d.fingerprint) << std::hex << "fingerprint 0x" << fp.h;
    }
}

}  // namespace
}  // namespace lathe
