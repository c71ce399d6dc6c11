// Cuts the workpiece walk cannot manage, which the cycle takes from the polygon difference instead,
// and inputs that must be refused at once: coordinates no lathe reaches, outlines that weave through
// the wood thousands of times.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lathe/CoordinateLimit.h"
#include "lathe/ProfileAsserts.h"
#include "lathe/ProfileDifference.h"
#include "lathe/WoodProfile.h"

namespace lathe {
namespace {

using testing::Describe;
using testing::MeetsProfileInvariants;

// Recorded in the game: a round-nose chisel pushed straight up in steps re-enters its own pocket
// with its sides 0.0002 outside the pocket walls. The walk loses the crossings and refuses both
// steps, though the second outline's nose is 0.3 deep in the wood.
TEST(DifferenceCut, SteppedPlungeIntoTheOwnPocketCuts) {
    WoodProfile wood;
    wood.Size = {2.2f, 0.9f};
    wood.placement = {0.0f, 1.6f};
    wood.contour = {{-2.20000005f, 0.0f},         {-2.20000005f, -0.899999976f},
                    {1.41352558f, -0.900000036f}, {1.45863295f, -0.757140398f},
                    {1.57273293f, -0.635540485f}, {1.73333299f, -0.590740442f},
                    {1.89393306f, -0.635540485f}, {2.00803304f, -0.757140398f},
                    {2.0531404f, -0.900000036f},  {2.20000005f, -0.899999976f},
                    {2.20000005f, 0.0f}};
    const std::vector<Contour> steps{
        {{1.41333294f, -1.27074027f},
         {1.41333294f, 0.729259729f},
         {1.43013299f, 0.793759823f},
         {1.45863295f, 0.872859716f},
         {1.50733304f, 0.941459656f},
         {1.57273293f, 0.994459629f},
         {1.64993298f, 1.02785969f},
         {1.73333299f, 1.03925967f},
         {1.816733f, 1.02785969f},
         {1.89393306f, 0.994459629f},
         {1.95933294f, 0.941459656f},
         {2.00803304f, 0.872859716f},
         {2.03653288f, 0.793759823f},
         {2.05333304f, 0.729259729f},
         {2.05333304f, -1.27074027f}},
        {{1.41333294f, -1.0f},
         {1.41333294f, 1.0f},
         {1.43013299f, 1.06450009f},
         {1.45863295f, 1.14359999f},
         {1.50733304f, 1.21219993f},
         {1.57273293f, 1.2651999f},
         {1.64993298f, 1.29859996f},
         {1.73333299f, 1.30999994f},
         {1.816733f, 1.29859996f},
         {1.89393306f, 1.2651999f},
         {1.95933294f, 1.21219993f},
         {2.00803304f, 1.14359999f},
         {2.03653288f, 1.06450009f},
         {2.05333304f, 1.0f},
         {2.05333304f, -1.0f}},
    };
    // The walk alone refuses both steps on this profile ...
    for (const Contour& chisel : steps) {
        WoodProfile written = wood;
        written.GetAllContour();
        Contour work = chisel;
        EXPECT_FALSE(written._cut(work));
    }
    // ... the cycle cuts both.
    for (const Contour& chisel : steps) {
        SCOPED_TRACE(Describe(chisel));
        Contour work = chisel;
        ASSERT_TRUE(wood.CutCycle(work)) << Describe(wood.contour);
        EXPECT_TRUE(MeetsProfileInvariants(wood));
        // No chisel point is left in the wood beyond the cleanup's reach (it drops points within 0.1
        // of both neighbours, so the chord across a narrow corner may cover the chisel a little).
        wood.GetAllContour();
        for (const Vector2 p : chisel) {
            EXPECT_FALSE(ProfileDifference::DeepInside(p, wood.all_contour, 0.1f))
                << "chisel point (" << p.x << ", " << p.y
                << ") still in the wood: " << Describe(wood.all_contour);
        }
    }
    EXPECT_GE(wood.differenceCuts, 1u);
    // The nose's wood is gone: under the nose (local x 1.73) the piece is 0.29 thick, not 0.59.
    bool underTheNose = false;
    for (const Vector2 p : wood.contour) {
        if (p.x > 1.7f && p.x < 1.76f) {
            underTheNose = true;
            EXPECT_NEAR(p.y, 1.30999994f - 1.6f, 1e-5f);
        }
    }
    EXPECT_TRUE(underTheNose) << Describe(wood.contour);
}

// Found by fuzzing: a sliver of wood a fraction of a millimetre thick, almost all under the chisel.
// The difference leaves a few points that the cleanup then removes; the part-off read past the end of
// the empty list. What is left is thinner than anything the cleanup keeps, so the piece is gone.
TEST(DifferenceCut, ASliverTheCleanupRemovesLeavesNoPiece) {
    WoodProfile wood;
    wood.Size = {0.000228881836f, 0.0666809082f};
    wood.placement = {-0.999481201f, -0.999755859f};
    wood.ContourWoodReset();
    Contour chisel{{-0.866668701f, -0.8671875f}, {-0.999481201f, -1.0f}, {-1.0f, -1.0f}};
    EXPECT_TRUE(wood.CutCycle(chisel));
    EXPECT_TRUE(wood.contour.empty()) << Describe(wood.contour);
}

// An outline that merely touches, or lies outside, is not cut by the difference either.
TEST(DifferenceCut, TouchingIsNoReachingIn) {
    const Contour blank{{-2, 0}, {-2, -1}, {2, -1}, {2, 0}};
    const Contour onTheSurface{{-0.25f, -3}, {-0.25f, -1}, {0.25f, -1}, {0.25f, -3}};
    const Contour aHairIn{{-0.25f, -3}, {-0.25f, -0.99995f}, {0.25f, -0.99995f}, {0.25f, -3}};
    const Contour cornerIn{{1.5f, -3}, {1.5f, -0.5f}, {3, -0.5f}, {3, -3}};  // no chisel point inside
    EXPECT_FALSE(ProfileDifference::ReachesInto(blank, onTheSurface));
    EXPECT_FALSE(ProfileDifference::ReachesInto(blank, aHairIn));
    EXPECT_TRUE(ProfileDifference::ReachesInto(blank, cornerIn));
}

// Coordinates far beyond any lathe (here 3e38, still finite) once made the walk double the outline
// at every profile edge: with 12 edges this would run for hours. They are refused at once.
TEST(DifferenceCut, CoordinatesBeyondTheLatheAreRefusedAtOnce) {
    WoodProfile wood;
    wood.contour = {{1, 0}};
    for (int i = 0; i < 12; ++i) {
        wood.contour.push_back({0, 0});
        wood.contour.push_back({0, -1});
    }
    const Contour before = wood.contour;
    Contour huge{{3e38f, 1}, {0, -1}, {0, 0}};
    EXPECT_FALSE(wood.CutCycle(huge));
    EXPECT_EQ(wood.contour, before);

    const float beyond = kCoordinateLimit * 1.001f;
    const Contour notch{{-0.25f, -3}, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}};
    struct Case {
        const char* what;
        Vector2 placement;
        Contour chisel;
    };
    const Case cases[] = {
        {"chisel reaching beyond", {0, 0}, {{-0.25f, -beyond}, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}}},
        {"piece placed beyond", {beyond, 0}, notch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WoodProfile w;
        w.placement = c.placement;
        w.ContourWoodReset();
        Contour chisel = c.chisel;
        for (Vector2& p : chisel) {
            p.x += c.placement.x;
        }
        EXPECT_FALSE(w.CutCycle(chisel));
        EXPECT_EQ(w.contour, (Contour{{-2, 0}, {-2, -1}, {2, -1}, {2, 0}}));
    }
    // Within the limit a long chisel cuts as usual.
    WoodProfile w;
    w.ContourWoodReset();
    Contour longChisel{{-0.25f, -0.99f * kCoordinateLimit}, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}};
    EXPECT_TRUE(w.CutCycle(longChisel));
}

// An outline that zigzags across the whole piece 300 times, over a profile with 300 teeth, crosses
// it some 90,000 times; every crossing split an edge and rebuilt the walk's view of the outline, so
// the cut took hours. The walk stops at its crossing limit and the cut is refused.
TEST(DifferenceCut, OutlineWeavingThroughTheWoodIsRefusedAtTheCrossingLimit) {
    WoodProfile wood;
    wood.contour = {{-2, 0}};
    for (int i = 0; i < 300; ++i) {
        wood.contour.push_back({-1.9f + 3.8f * static_cast<float>(i) / 299.0f, i % 2 == 0 ? -1.0f : -0.2f});
    }
    wood.contour.push_back({2, 0});
    Contour zigzag{{-2.5f, -3}};
    for (int i = 0; i < 300; ++i) {
        zigzag.push_back({i % 2 == 0 ? -2.5f : 2.5f, -1.1f + static_cast<float>(i) / 300.0f});
    }
    zigzag.push_back({2.5f, -3});
    const Contour before = wood.contour;
    EXPECT_FALSE(wood.CutCycle(zigzag));
    EXPECT_EQ(wood.contour, before);
}

}  // namespace
}  // namespace lathe
