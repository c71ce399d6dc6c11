// Profiles and chisels that no game state produces (tiny, repeated, crossing, huge or flat
// outlines): the cut must still end, stay within its lists and leave a rejected profile alone.

#include <gtest/gtest.h>

#include "lathe/ChiselDrag.h"
#include "lathe/WoodProfile.h"

namespace lathe {
namespace {

using testing::SplitMix;

Contour RandomContour(SplitMix& rng, float scale) {
    Contour c;
    const int n = static_cast<int>(rng.Below(9));
    for (int i = 0; i < n; ++i) {
        switch (rng.Below(5)) {
            case 0:  // repeat a point
                c.push_back(c.empty() ? Vector2{} : c[rng.Below(static_cast<std::uint32_t>(c.size()))]);
                break;
            case 1:  // on the axis
                c.push_back({rng.Uniform(-scale, scale), 0.0f});
                break;
            default:
                c.push_back({rng.Uniform(-scale, scale), rng.Uniform(-scale, scale)});
        }
    }
    return c;
}

TEST(OddInput, CutsOfArbitraryOutlinesEndSafely) {
    SplitMix rng(2024);
    int removed = 0;
    for (int i = 0; i < 8000; ++i) {
        const float scale = i % 50 == 0 ? 4000.0f : (i % 7 == 0 ? 0.01f : 2.5f);
        WoodProfile wood;
        wood.placement = {rng.Uniform(-1, 1), rng.Uniform(-1, 1)};
        wood.contour = RandomContour(rng, scale);
        if (i % 3 == 0) {
            wood.ContourWoodReset();
        }
        const Contour before = wood.contour;
        Contour chisel = RandomContour(rng, scale);
        if (wood.CutCycle(chisel)) {
            ++removed;
            for (const Vector2 p : wood.contour) {
                ASSERT_TRUE(lathe::IsFinite(p));
            }
        } else {
            ASSERT_EQ(wood.contour, before);
        }
    }
    EXPECT_GT(removed, 0);
}

}  // namespace
}  // namespace lathe
