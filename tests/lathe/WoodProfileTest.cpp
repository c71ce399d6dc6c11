/*
 * Checks in-process what a chisel outline does to a wood profile: the contour that stays, the
 * pieces in contour_DEL and the return value. The profile is kept in its own coordinates, while
 * chisels and all_contour are in world coordinates, offset by placement. CutCycle refreshes the
 * world copy itself; tests that call _cut directly rely on GetAllContour having run after the last
 * change to the contour. A table of cases on the standard blank runs at two placements, and
 * separate tests cover rejection, thin necks, bad numbers, a recorded drag and the reuse of work
 * lists.
 */
#include "lathe/WoodProfile.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "lathe/ProfileAsserts.h"

namespace lathe {
namespace {

using testing::ContourNear;
using testing::MeetsProfileInvariants;

// The default blank, 4 wide and 1 deep, hanging below the axis y = 0. It is listed
// counter-clockwise, with its first and last points on the axis, so the closing edge runs along
// the axis.
const Contour kBlank{{-2, 0}, {-2, -1}, {2, -1}, {2, 0}};

// ContourWoodReset has to come before GetAllContour, which builds the world copy from the contour
// and the placement set at that moment.
WoodProfile MakeWood(Vector2 placement = {}) {
    WoodProfile wood;
    wood.placement = placement;
    wood.ContourWoodReset();
    wood.GetAllContour();
    return wood;
}

Contour Shifted(Contour c, Vector2 by) {
    for (Vector2& p : c) {
        p = p + by;
    }
    return c;
}

TEST(WoodProfile, BlankAndItsWorldCopy) {
    WoodProfile wood = MakeWood({1, 2});
    EXPECT_EQ(wood.contour, kBlank);
    EXPECT_EQ(wood.all_contour, Shifted(kBlank, {1, 2}));  // shifted, not reversed

    // Size.x is half the width and Size.y the full depth: 3 and 0.5 give a blank 6 wide and 0.5
    // deep.
    wood.Size = {3, 0.5f};
    wood.ContourWoodReset();
    EXPECT_EQ(wood.contour, (Contour{{-3, 0}, {-3, -0.5f}, {3, -0.5f}, {3, 0}}));

    // A profile given clockwise comes back counter-clockwise in the world copy.
    wood.contour = {{2, 0}, {2, -1}, {-2, -1}, {-2, 0}};
    // The list is reversed and shifted by (1, 2): its last point (-2, 0) comes first, as (-1, 2).
    wood.GetAllContour();
    EXPECT_EQ(wood.all_contour, (Contour{{-1, 2}, {-1, 1}, {3, 1}, {3, 2}}));

    // The world list is refilled in place, not replaced.
    const Vector2* storage = wood.all_contour.data();
    wood.GetAllContour();
    EXPECT_EQ(wood.all_contour.data(), storage);
}

// Equal limits count as overlap: notchBelow tops out at -1, exactly the blank's underside, and
// right starts at x = 2, its right end. A true result therefore doesn't mean that wood will be
// removed; the same chisel as notchBelow is a rejected case in the table below.
TEST(WoodProfile, BoundsOverlapIncludesTouching) {
    const Contour notchBelow{{-0.25f, -3}, {-0.25f, -1}, {0.25f, -1}, {0.25f, -3}};
    const Contour tooLow{{-0.25f, -3}, {-0.25f, -1.5f}, {0.25f, -1.5f}, {0.25f, -3}};
    const Contour right{{2, -3}, {2, 1}, {3, 1}, {3, -3}};
    const Contour beyond{{2.01f, -3}, {2.01f, 1}, {3, 1}, {3, -3}};
    EXPECT_TRUE(WoodProfile::HasBoundsOverlap(kBlank, notchBelow));
    EXPECT_FALSE(WoodProfile::HasBoundsOverlap(kBlank, tooLow));
    EXPECT_TRUE(WoodProfile::HasBoundsOverlap(kBlank, right));
    EXPECT_FALSE(WoodProfile::HasBoundsOverlap(kBlank, beyond));
    EXPECT_FALSE(WoodProfile::HasBoundsOverlap(kBlank, Contour{}));
}

// One chisel applied to a fresh blank, with all outlines in profile coordinates. An unset profile
// and an empty one mean different things: unset expects the blank untouched, empty expects no wood
// left.
struct CutCase {
    std::string name;
    Contour chisel;
    bool removes;
    std::optional<Contour> profile;  // unset: unchanged
    std::vector<Contour> pieces;
};

const Contour kNotched{{-2, 0},        {-2, -1},    {-0.25f, -1}, {-0.25f, -0.5f},
                       {0.25f, -0.5f}, {0.25f, -1}, {2, -1},      {2, 0}};

// Expected points come from where chisel edges cross y = -1. For the left undercut, the edge from
// (-0.25, -3) to (-0.75, -0.5) is 0.8 of the way along there, so x = -0.65. Undercuts end in
// vertical walls: on the left the wall stands at that crossing and the tip's reach to -0.75 is
// given up, on the right it drops from the tip at 0.75 and takes the overhang. The pointed tool's
// edge from (0.8, -1.2) to (1, 0) crosses after 1/6, at 0.8 + 0.2 / 6 = 5/6. In the parting cases
// the wider part stays as the profile.
std::vector<CutCase> BlankCases() {
    return {
        {"notch", {{-0.25f, -3}, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}}, true, kNotched, {}},
        {"notch listed from its tip",
         {{-0.25f, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}, {-0.25f, -3}},
         true,
         kNotched,
         {}},
        // The written cut refuses these two (its walk needs the last point outside); the polygon
        // difference cuts them as the chisel's shape says.
        {"last chisel point inside the piece",
         {{0, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}, {-0.25f, -3}, {-0.25f, -0.5f}},
         true,
         kNotched,
         {}},
        {"parting chisel whose last point lies inside the piece",
         {{0.9f, 0.5f}, {1.1f, 0.5f}, {1.1f, -3}, {0.9f, -3}, {0.9f, -0.5f}},
         true,
         Contour{{-2, 0}, {-2, -1}, {0.9f, -1}, {0.9f, 0}},
         {{{1.1f, 0}, {1.1f, -1}, {2, -1}, {2, 0}}}},
        {"chisel reaching only -1.5",
         {{-0.25f, -3}, {-0.25f, -1.5f}, {0.25f, -1.5f}, {0.25f, -3}},
         false,
         std::nullopt,
         {}},
        {"chisel top on the surface",
         {{-0.25f, -3}, {-0.25f, -1}, {0.25f, -1}, {0.25f, -3}},
         false,
         std::nullopt,
         {}},
        {"chisel beside the piece", {{2.5f, -3}, {2.5f, 0.5f}, {3, 0.5f}, {3, -3}}, false, std::nullopt, {}},
        {"undercut to the left",
         {{-0.25f, -3}, {-0.75f, -0.5f}, {-0.25f, -0.5f}, {0.25f, -3}},
         true,
         Contour{{-2, 0},
                 {-2, -1},
                 {-0.65f, -1},
                 {-0.65f, -0.5f},
                 {-0.25f, -0.5f},
                 {-0.15f, -1},
                 {2, -1},
                 {2, 0}},
         {}},
        {"undercut to the right",
         {{-0.25f, -3}, {0.25f, -0.5f}, {0.75f, -0.5f}, {0.25f, -3}},
         true,
         Contour{
             {-2, 0}, {-2, -1}, {0.15f, -1}, {0.25f, -0.5f}, {0.75f, -0.5f}, {0.75f, -1}, {2, -1}, {2, 0}},
         {}},
        {"parting off the right end",
         {{0.9f, -3}, {0.9f, 0.5f}, {1.1f, 0.5f}, {1.1f, -3}},
         true,
         Contour{{-2, 0}, {-2, -1}, {0.9f, -1}, {0.9f, 0}},
         {{{1.1f, 0}, {1.1f, -1}, {2, -1}, {2, 0}}}},
        {"parting off the left end",
         {{-1.1f, -3}, {-1.1f, 0.5f}, {-0.9f, 0.5f}, {-0.9f, -3}},
         true,
         Contour{{-0.9f, 0}, {-0.9f, -1}, {2, -1}, {2, 0}},
         {{{-2, 0}, {-2, -1}, {-1.1f, -1}, {-1.1f, 0}}}},
        {"pointed parting tool on the axis",
         {{0.8f, -3}, {0.8f, -1.2f}, {1, 0}, {1.2f, -1.2f}, {1.2f, -3}},
         true,
         Contour{{-2, 0}, {-2, -1}, {5.0f / 6.0f, -1}, {1, 0}},
         {{{1, 0}, {7.0f / 6.0f, -1}, {2, -1}, {2, 0}}}},
        // Its apex stops 0.005 short of the axis: still close enough to part off, and the kept
        // profile gets its own end point on the axis.
        {"pointed parting tool just short of the axis",
         {{0.8f, -3}, {0.8f, -1.2f}, {1, -0.005f}, {1.2f, -1.2f}, {1.2f, -3}},
         true,
         Contour{{-2, 0}, {-2, -1}, {0.8f + 0.2f * 0.2f / 1.195f, -1}, {1, -0.005f}, {1, 0}},
         {{{1, 0}, {1.2f - 0.2f * 0.2f / 1.195f, -1}, {2, -1}, {2, 0}}}},
        // All the wood left lies inside the chisel: it goes to shavings and the piece is gone.
        {"chisel swallowing the whole piece", {{-3, -3}, {-3, 1}, {3, 1}, {3, -3}}, true, Contour{}, {}},
    };
}

void RunCase(const CutCase& c, Vector2 placement) {
    SCOPED_TRACE(c.name);
    WoodProfile wood = MakeWood(placement);
    // The chisel moves with the wood, so the expected contour and pieces are the same for every
    // placement.
    Contour chisel = Shifted(c.chisel, placement);
    const bool removed = wood.CutCycle(chisel);
    ASSERT_EQ(removed, c.removes);
    // Compared with a tolerance, since crossings are computed in floats and the shift to world
    // coordinates and back can round.
    EXPECT_TRUE(ContourNear(wood.contour, c.profile.value_or(kBlank)));
    ASSERT_EQ(wood.contour_DEL.size(), c.pieces.size());
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
        EXPECT_TRUE(ContourNear(wood.contour_DEL[i], c.pieces[i]));
    }
    EXPECT_TRUE(MeetsProfileInvariants(wood));
}

TEST(WoodProfile, CutsOnTheBlank) {
    for (const CutCase& c : BlankCases()) {
        RunCase(c, {0, 0});
    }
}

TEST(WoodProfile, PlacementOnlyShiftsTheWorld) {
    for (const CutCase& c : BlankCases()) {
        RunCase(c, {1, 2});
    }
}

TEST(WoodProfile, RejectedCutLeavesProfileAndDropsOldPieces) {
    WoodProfile wood = MakeWood();
    Contour part{{0.9f, -3}, {0.9f, 0.5f}, {1.1f, 0.5f}, {1.1f, -3}};
    ASSERT_TRUE(wood.CutCycle(part));
    // Makes sure there is an old piece to drop; otherwise the final check for an empty list would
    // prove nothing.
    ASSERT_EQ(wood.contour_DEL.size(), 1u);
    const Contour before = wood.contour;

    Contour onTheSurface{{-0.25f, -3}, {-0.25f, -1}, {0.25f, -1}, {0.25f, -3}};
    EXPECT_FALSE(wood.CutCycle(onTheSurface));
    EXPECT_EQ(wood.contour, before);
    EXPECT_TRUE(wood.contour_DEL.empty());
}

TEST(WoodProfile, APartOffJustShortOfTheAxisTakesTheWasteDiscWithIt) {
    // A parting cut that stops 0.05, 0.09 or 0.2 under the axis: by the plain rule the end stays on a pin; on
    // the carving screen a pin thinner than the cleanup's reach goes with the waste.
    struct Case {
        // Height of the blade's flat top. The neck left between it and the axis is as thick as its
        // distance from 0. The rows put the plain rule's limit between 0.005 and 0.05, and the
        // limit with dropThinNecks between 0.09 and 0.2. CutCycle returns true in every row,
        // because a groove is cut even when nothing comes off.
        float stop;
        bool drop;
        std::size_t pieces;
    } cases[] = {
        {-0.05f, false, 0}, {-0.05f, true, 1}, {-0.09f, true, 1}, {-0.2f, true, 0}, {-0.005f, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stop) + (c.drop ? " dropping thin necks" : " by the plain rule"));
        WoodProfile wood = MakeWood();
        wood.dropThinNecks = c.drop;
        Contour part{{0.9f, -3}, {0.9f, c.stop}, {1.1f, c.stop}, {1.1f, -3}};
        ASSERT_TRUE(wood.CutCycle(part));
        ASSERT_EQ(wood.contour_DEL.size(), c.pieces);
        if (c.pieces == 1) {
            // The kept profile must end at the blade's left side and the piece begin at its right
            // side, so the neck between 0.9 and 1.1 belongs to neither.
            EXPECT_NEAR(wood.contour.back().x, 0.9f, 1e-5f) << "the kept piece ends where the cut began";
            EXPECT_NEAR(wood.contour_DEL[0].front().x, 1.1f, 1e-5f);
        }
        EXPECT_TRUE(MeetsProfileInvariants(wood));
    }
}

TEST(WoodProfile, EmptyProfileIsNeverCut) {
    WoodProfile wood = MakeWood();
    wood.contour.clear();
    Contour notch{{-0.25f, -3}, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}};
    EXPECT_FALSE(wood.CutCycle(notch));
    // MakeWood had filled this list before the contour was cleared, so finding it empty shows that
    // CutCycle refreshed it even though it cut nothing.
    EXPECT_TRUE(wood.all_contour.empty());
    EXPECT_TRUE(wood.contour.empty());
}

TEST(WoodProfile, NonFiniteCoordinatesAreRejected) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Contour& chisel : {Contour{{-0.25f, -3}, {-0.25f, nan}, {0.25f, -0.5f}, {0.25f, -3}},
                                  Contour{{-0.25f, -3}, {-0.25f, -0.5f}, {inf, -0.5f}, {0.25f, -3}}}) {
        WoodProfile wood = MakeWood();
        Contour c = chisel;
        EXPECT_FALSE(wood._cut(c));
        EXPECT_EQ(wood.contour, kBlank);
    }
    WoodProfile wood = MakeWood();
    wood.contour[1].y = -inf;
    // The contour was changed by hand and _cut is called directly, so the world copy must be
    // rebuilt for the infinite value to reach the cut.
    wood.GetAllContour();
    Contour notch{{-0.25f, -3}, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}};
    EXPECT_FALSE(wood._cut(notch));
    // Equality works here because an infinity equals itself; a NaN in its place would never
    // compare equal.
    EXPECT_EQ(wood.contour[1].y, -inf);
}

// Recorded from a drag: the chisel point at (-0.735, 0.0297) is within the on-segment tolerance of
// the long axis edge, so it counts as part of the piece and would end up above the axis, right
// after the profile's first point. The world copy then reads clockwise and the piece would freeze.
TEST(WoodProfile, ChiselPointJustAboveTheAxisDoesNotFreezeThePiece) {
    WoodProfile wood = MakeWood();
    wood.contour = {{-0.7401379346847534f, 0.00015473365783691406f},
                    {-0.5837379693984985f, -0.502345085144043f},
                    {-0.5837379693984985f, -1},
                    {2, -1},
                    {2, 0}};
    wood.GetAllContour();
    Contour chisel{
        {-1.371734857559204f, -2.8843650817871094f},  {-1.371734857559204f, -0.4727649688720703f},
        {-1.274534821510315f, -0.18586516380310059f}, {-0.7351348400115967f, 0.02973484992980957f},
        {-0.5787348747253418f, -0.4727649688720703f}, {-0.5787348747253418f, -2.8843650817871094f}};
    ASSERT_TRUE(wood.CutCycle(chisel));
    EXPECT_TRUE(MeetsProfileInvariants(wood));

    // A second, ordinary cut shows that the piece can still be worked after the first one.
    Contour notch{{0.25f, -3}, {0.25f, -0.5f}, {0.75f, -0.5f}, {0.75f, -3}};
    EXPECT_TRUE(wood.CutCycle(notch));
    EXPECT_TRUE(MeetsProfileInvariants(wood));
}

TEST(WoodProfile, WorkListsAreReusedFromCutToCut) {
    WoodProfile wood = MakeWood();
    // Room for 64 points is more than this cut needs, so growth cannot move the storage. The
    // addresses then change only if a list is replaced or swapped with another instead of being
    // refilled.
    wood.contour_tmp.reserve(64);
    wood.all_contour_tmp.reserve(64);
    const Vector2* t = wood.contour_tmp.data();
    const Vector2* k = wood.all_contour_tmp.data();
    Contour notch{{-0.25f, -3}, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}};
    ASSERT_TRUE(wood.CutCycle(notch));
    EXPECT_EQ(wood.contour_tmp.data(), t);
    EXPECT_EQ(wood.all_contour_tmp.data(), k);
}

}  // namespace
}  // namespace lathe
