#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ios>
#include <string>

#include "lathe/ChiselDrag.h"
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

struct Drag {
    std::uint64_t seed;
    Vector2 placement;
    std::uint64_t fingerprint;
};

TEST(DragProperty, EverySuccessfulCutKeepsTheProfileInvariants) {
    const Drag drags[] = {
        {1, {0, 0}, 0x15c9c16527fc4285ull},
        {2, {0, 0}, 0xe5c9c241d95eb3e4ull},
        {3, {1, 2}, 0xeb61eedd62de91e5ull},
        {4, {-0.37f, 0.61f}, 0x129c2c89fd5b948bull},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE("seed " + std::to_string(d.seed));
        int removed = 0;
        int pieces = 0;
        int failures = 0;
        Fingerprint fp;
        DragChisels(d.seed, d.placement, 4000,
                    [&](const WoodProfile& wood, const Contour& outline, bool cut, const Contour& before) {
                        fp.Add(cut ? 1u : 0u);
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
        EXPECT_GT(removed, 400);
        EXPECT_GT(pieces, 0);
        // Recorded results: a faster cut must give every one of them bit for bit.
        EXPECT_EQ(fp.h, d.fingerprint) << std::hex << "fingerprint 0x" << fp.h;
    }
}

}  // namespace
}  // namespace lathe
