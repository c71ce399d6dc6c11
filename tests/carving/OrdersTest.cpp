// Orders: the score of a piece against its target, every shipped order carvable to three stars with
// the chisels it names, and the stars kept across a restart, opening the orders one after another.

#include <algorithm>
#include <cmath>

#include "CarvingFixture.h"
#include "lathe/ChiselList.h"
#include "lathe/OrderList.h"
#include "lathe/ProfileMatch.h"
#include "lathe/WoodProfile.h"
#include "screens/OrderBook.h"
#include "support/LenientFaults.h"

namespace {

using carving_testing::CarvingTest;
using lathe::Contour;
using lathe::OrderList;
using lathe::ProfileMatch;
using lathe::Vector2;

// Half the blank's length and its radius: it runs from x = -2.2 to 2.2 and reaches 0.9 from the
// axis. The shipped chisel list must name the same size, which the carving test asserts.
constexpr Vector2 kBlank{2.2f, 0.9f};

// The profile (local, below the axis) of a piece turned exactly to `radius` along the blank.
template <typename F>
Contour Turned(float x0, float x1, F radius) {
    // Starts and ends on the axis, with samples about 0.05 apart between: the whole blank, 4.4
    // long, gives 88 intervals and 89 samples.
    Contour c{{x0, 0.0f}};
    const int n = static_cast<int>(std::lround((x1 - x0) / 0.05f));
    for (int i = 0; i <= n; ++i) {
        // The last sample takes x1 itself, so rounding cannot leave the end short of the closing
        // point. It also avoids a division by zero when the piece is so narrow that n is 0.
        const float x = i == n ? x1 : x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(n);
        c.push_back({x, -radius(x)});
    }
    c.push_back({x1, 0.0f});
    return c;
}
Contour Turned(const std::vector<Vector2>& target) {
    // The target lists radii above the axis, so they are negated to lie below it. It must not be
    // empty. A target that already ends at radius 0 simply gets its end point twice.
    Contour c{{target.front().x, 0.0f}};
    for (Vector2 p : target)
        c.push_back({p.x, -p.y});
    c.push_back({target.back().x, 0.0f});
    return c;
}

// The chisel's outline with its origin at `o`: up its left side, along the tip, down its right side.
Contour Outline(const lathe::ChiselList::Chisel& c, Vector2 o) {
    // size.x is half the chisel's width and size.y the height of its shoulders; the tip points lie
    // between the shoulders, from left to right.
    Contour out{{-c.size.x + o.x, o.y}, {-c.size.x + o.x, c.size.y + o.y}};
    for (Vector2 p : c.tip)
        out.push_back({p.x + o.x, p.y + o.y});
    out.push_back({c.size.x + o.x, c.size.y + o.y});
    out.push_back({c.size.x + o.x, o.y});
    return out;
}
// The height of the chisel's top at `u` across it.
float Top(const lathe::ChiselList::Chisel& c, float u) {
    // Interpolates along shoulder, tip points and shoulder. With size (0.5, 2) and a single tip
    // point (0, 3), u = 0.25 lies halfway down the right slope and gives 3 - 1 * 0.25 / 0.5 = 2.5.
    // Vertical edges are skipped, as they would divide by zero, and a u outside the chisel gets
    // the shoulder height.
    std::vector<Vector2> edge{{-c.size.x, c.size.y}};
    edge.insert(edge.end(), c.tip.begin(), c.tip.end());
    edge.push_back({c.size.x, c.size.y});
    float top = c.size.y;
    for (std::size_t i = 0; i + 1 < edge.size(); ++i)
        if (u >= edge[i].x && u <= edge[i + 1].x && edge[i + 1].x > edge[i].x)
            top = edge[i].y + (edge[i + 1].y - edge[i].y) * (u - edge[i].x) / (edge[i + 1].x - edge[i].x);
    return top;
}

// A player following the ghost: the chisel swept along the blank and back, each step raised until its
// top touches the target (or the axis, where the target parts off), never past its reach.
void CarveTo(lathe::WoodProfile& wood, const std::vector<Vector2>& target,
             const lathe::ChiselList::Chisel& c) {
    float reach = c.size.y;
    for (Vector2 p : c.tip)
        reach = std::max(reach, p.y);
    // The same margin of 0.02 the chisel control keeps, with the axis at 0: a tip of 3 may rise to
    // -2.98.
    const float highest = -(reach - 0.02f);
    // Finds how high the chisel may stand at x0. Each sample across it allows the height at which
    // its top just meets the target, and the lowest of these wins, so no part bites too deep. Over
    // a radius of 0.5 a top of 3 allows -3.5; over a radius of 0 it allows -3, which just reaches
    // the axis.
    auto depthAt = [&](float x0) {
        float h = highest;
        // The small slack keeps the sample at the right edge, which the summed steps of 0.005
        // could otherwise miss by rounding.
        for (float u = -c.size.x; u <= c.size.x + 1e-5f; u += 0.005f) {
            const float x = x0 + u;
            // Beyond the ends of the blank there is no wood to spare, so those samples set no
            // limit.
            if (x < -kBlank.x || x > kBlank.x)
                continue;
            h = std::min(h, -ProfileMatch::TargetRadius(target, x) - Top(c, u));
        }
        return h;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i <= 280; ++i) {
            const float t = static_cast<float>(pass == 0 ? i : 280 - i) / 280.0f;
            // The sweep starts and ends with the chisel just clear of the blank. For a half width
            // of 0.5 it runs from -2.7 to 2.7 in steps of about 0.019.
            const float x0 = -kBlank.x - c.size.x + t * 2.0f * (kBlank.x + c.size.x);
            Contour outline = Outline(c, {x0, depthAt(x0)});
            if (!wood.contour.empty())
                wood.CutCycle(outline);
        }
}

class Orders : public CarvingTest {
protected:
    void SetUp() override {
        CarvingTest::SetUp();
        // The default paths of the order and chisel lists then resolve to the assets in the source
        // tree, so the carving test reads the shipped files.
        engine::Application::SetContentRoots({std::string(TURNERY_SOURCE_DIR) + "/assets"});
    }
    void TearDown() override {
        // The list given to the book is a local of the test body, so the book is detached from it
        // before another test runs.
        screens::OrderBook::SetList(nullptr);
        engine::Application::SetContentRoots({});
        CarvingTest::TearDown();
    }
};

TEST_F(Orders, TheScoreMeasuresTheAreaBetweenPieceAndTarget) {
    // A pawn-like target: a base, a tapering stem and a round head, parted off at both ends.
    const std::vector<Vector2> target{{-1.4f, 0.0f}, {-1.4f, 0.8f}, {-0.9f, 0.8f}, {-0.8f, 0.5f},
                                      {0.5f, 0.3f},  {0.6f, 0.55f}, {1.0f, 0.55f}, {1.3f, 0.0f}};
    const std::vector<float> thresholds{0.6f, 0.75f, 0.88f};
    // The radius midway between blank and target: where the target is 0.3, this gives 0.6.
    auto halfway = [&](float x) { return 0.5f * (kBlank.y + ProfileMatch::TargetRadius(target, x)); };
    struct Case {
        const char* what;
        Contour piece;
        float lo, hi;
        // -1 leaves the stars unchecked, for rows whose allowed score range spans more than one
        // star count.
        int stars;
    };
    const Case cases[] = {
        {"the target itself", Turned(target), 1.0f, 1.0f, 3},
        {"the blank untouched", Turned(-kBlank.x, kBlank.x, [](float) { return kBlank.y; }), 0.0f, 0.0f, 0},
        {"everything cut away", Contour{}, 0.0f, 0.0f, 0},
        {"half the wood off", Turned(-kBlank.x, kBlank.x, halfway), 0.4f, 0.6f, 0},
        {"within the cleanup's reach", Turned(target), 1.0f, 1.0f, 3},
        {"the target 0.04 too thick all along",
         Turned(-1.4f, 1.3f, [&](float x) { return ProfileMatch::TargetRadius(target, x) + 0.04f; }), 1.0f,
         1.0f, 3},
        {"the target 0.15 too thin all along",
         Turned(-1.4f, 1.3f,
                [&](float x) { return std::max(0.0f, ProfileMatch::TargetRadius(target, x) - 0.15f); }),
         0.6f, 0.95f, -1},
        {"the head left on the blank",
         Turned(-1.4f, kBlank.x,
                [&](float x) { return x > 0.6f ? kBlank.y : ProfileMatch::TargetRadius(target, x); }),
         0.3f, 0.75f, -1},
    };
    // Points of the piece 0.08 off along the axis still count as the target.
    Contour shifted = Turned(target);
    for (Vector2& p : shifted)
        p.x += 0.08f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shifted contour replaces the row's own piece by matching its label, so the label in
        // the table and this string must stay the same.
        const Contour& piece = std::string(c.what) == "within the cleanup's reach" ? shifted : c.piece;
        const float s = ProfileMatch::Score(piece, target, kBlank);
        EXPECT_GE(s, c.lo - 1e-4f);
        EXPECT_LE(s, c.hi + 1e-4f);
        if (c.stars >= 0) {
            EXPECT_EQ(ProfileMatch::Stars(s, thresholds), c.stars);
        }
    }
}

TEST_F(Orders, EveryShippedOrderCanBeCarvedToThreeStarsWithItsChisels) {
    OrderList orders;
    ASSERT_TRUE(OrderList::Read(OrderList::kDefaultPath, orders));
    lathe::ChiselList chisels;
    ASSERT_TRUE(lathe::ChiselList::Read(lathe::ChiselList::kDefaultPath, chisels));
    ASSERT_GE(orders.orders.size(), 24u);
    ASSERT_EQ(chisels.blankSize, kBlank);
    std::vector<std::string> ids;
    for (const OrderList::Order& o : orders.orders) {
        SCOPED_TRACE(o.name);
        ids.push_back(o.id);
        ASSERT_FALSE(o.chisels.empty());
        lathe::WoodProfile wood;
        wood.Size = kBlank;
        wood.dropThinNecks = true;  // as on the carving screen
        wood.ContourWoodReset();
        // The chisels work one after another on the same wood, in the order's own sequence, so
        // each one only has to remove what those before it left.
        for (int n : o.chisels) {
            ASSERT_LT(static_cast<std::size_t>(n), chisels.chisels.size());
            EXPECT_FALSE(chisels.chisels[static_cast<std::size_t>(n)].locked)
                << "a new player has chisel " << n;
            CarveTo(wood, o.profile, chisels.chisels[static_cast<std::size_t>(n)]);
        }
        const float s = ProfileMatch::Score(wood.contour, o.profile, kBlank);
        EXPECT_GE(s, o.stars[2]) << "scored " << s;
        // The untouched blank must stay below the first star, or an order could be passed without
        // carving.
        EXPECT_LT(ProfileMatch::Score(Turned(-kBlank.x, kBlank.x, [](float) { return kBlank.y; }), o.profile,
                                      kBlank),
                  o.stars[0]);
        // Cutting only removes wood, so a profile reaching outside the blank could never be
        // matched.
        for (Vector2 p : o.profile) {
            EXPECT_GE(p.x, -kBlank.x);
            EXPECT_LE(p.x, kBlank.x);
            EXPECT_LE(p.y, kBlank.y);
        }
    }
    // Sorting brings equal ids side by side, where adjacent_find sees them. Two orders with one id
    // would share a single "orderStars." entry.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids are the stars' keys";
}

TEST_F(Orders, StarsAreKeptAcrossARestartAndOpenTheNextOrder) {
    OrderList list;
    ASSERT_TRUE(OrderList::Parse(R"({"orders": [
        {"id": "a", "name": "A", "chisels": [0], "stars": [0.5, 0.7, 0.9], "profile": [[-2.2, 0.5], [2.2, 0.5]]},
        {"id": "b", "name": "B", "chisels": [0], "profile": [[-1, 0], [-1, 0.6], [1, 0.6], [1, 0]]},
        {"id": "c", "name": "C", "chisels": [0], "profile": [[-2.2, 0.4], [2.2, 0.4]]}]})",
                                 "orders.json", list));
    // Only the first order names its star thresholds; the other two are accepted without them.
    screens::OrderBook::SetList(&list);
    using screens::OrderBook;
    EXPECT_TRUE(OrderBook::Unlocked(0));
    EXPECT_FALSE(OrderBook::Unlocked(1));
    EXPECT_FALSE(OrderBook::Play(1)) << "a closed order is refused";
    EXPECT_EQ(OrderBook::Playing(), -1);

    // Free carving hands in nothing.
    EXPECT_EQ(OrderBook::HandIn(Turned(list.orders[0].profile), kBlank).order, -1);

    ASSERT_TRUE(OrderBook::Play(0));
    const OrderBook::Result first = OrderBook::HandIn(Turned(list.orders[0].profile), kBlank);
    EXPECT_EQ(first.order, 0);
    EXPECT_EQ(first.percent, 100);
    EXPECT_EQ(first.stars, 3);
    EXPECT_TRUE(first.best);
    // A worse try later keeps the best.
    const OrderBook::Result worse =
        OrderBook::HandIn(Turned(-kBlank.x, kBlank.x, [](float) { return 0.75f; }), kBlank);
    EXPECT_LT(worse.stars, 3);
    EXPECT_FALSE(worse.best);
    // The stars just earned on order 0 open order 1. Order 1 has none yet, so nothing is open
    // after it.
    EXPECT_EQ(OrderBook::NextOpen(0), 1);
    EXPECT_EQ(OrderBook::NextOpen(1), -1);

    // The game starts again on the same data folder.
    engine::PlayerPrefs::Open(prefs.str());
    // Opening the preferences again makes these values come from the data folder. Order 1 is open
    // because of the stars stored for "a"; no separate unlock is looked up here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("orderStars.a"), 3);
    EXPECT_EQ(OrderBook::Stars(0), 3);
    EXPECT_TRUE(OrderBook::Unlocked(1));
    EXPECT_FALSE(OrderBook::Unlocked(2));

    // A damaged value reads as no stars, never as more than three.
    engine::PlayerPrefs::SetInt("orderStars.b", 99);
    EXPECT_EQ(OrderBook::Stars(1), 3);
    engine::PlayerPrefs::SetInt("orderStars.b", -4);
    EXPECT_EQ(OrderBook::Stars(1), 0);
}

TEST_F(Orders, ADamagedOrderIsLeftOutWithOneLine) {
    test_support::LenientFaults lenient;  // damaged on purpose
    OrderList list;
    // Parse returns false as soon as one order is bad but still keeps the good ones. The four bad
    // entries have x running backwards, a negative radius, star thresholds that do not rise, and
    // no id.
    EXPECT_FALSE(OrderList::Parse(R"({"orders": [
        {"id": "ok", "name": "Fine", "profile": [[-1, 0.5], [1, 0.5]]},
        {"id": "back", "name": "Backwards", "profile": [[1, 0.5], [-1, 0.5]]},
        {"id": "neg", "name": "Negative", "profile": [[-1, -0.5], [1, 0.5]]},
        {"id": "st", "name": "Stars", "stars": [0.9, 0.5, 0.7], "profile": [[-1, 0.5], [1, 0.5]]},
        {"name": "No id", "profile": [[-1, 0.5], [1, 0.5]]}]})",
                                  "orders.json", list));
    ASSERT_EQ(list.orders.size(), 1u);
    EXPECT_EQ(list.orders[0].id, "ok");
    // One line for each of the four rejected orders, counted before the next Parse can log
    // anything of its own.
    EXPECT_EQ(log.Texts().size(), 4u);
    // A root that is not an object fails as a whole, and the order kept from the previous call
    // must not survive in the list.
    EXPECT_FALSE(OrderList::Parse("[1, 2]", "orders.json", list));
    EXPECT_TRUE(list.orders.empty());
}

}  // namespace
