#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;
using ui_test::ExpectRect;

namespace {

// Filled by position in kCases, so the order of the fields matters. sizeDelta is added to the span
// between the anchors: with both anchors at one point it is the size itself, with stretched
// anchors it is usually negative.
struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

// Each placement with its screen rectangle at 540 x 960 and at 1920 x 1080 for three ways of fitting
// the 540 x 960 reference: match width (scale 32/9), match height (scale 1.125) and halfway (scale 2).
struct LayoutCase {
    // Halfway is the geometric mean of the two scales, sqrt(32/9 x 1.125) = 2, not their average
    // of about 2.34. The canvas is then 960 x 540 units, and the stretched case comes out at 1920
    // - 2 x 40 = 1840 pixels wide.
    Placement p;
    Rect at540x960, widthMatch, heightMatch, halfway;
};

const LayoutCase kCases[] = {
    {{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {170, 430, 200, 100},
     {960 - 355.5556f, 540 - 177.7778f, 711.1111f, 355.5556f},
     {847.5f, 483.75f, 225, 112.5f},
     {760, 440, 400, 200}},
    {{"top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}},
     {20, 880, 100, 50},
     {71.1111f, 795.5556f, 355.5556f, 177.7778f},
     {22.5f, 990, 112.5f, 56.25f},
     {40, 920, 200, 100}},
    {{"stretched, insets 10 20 30 40", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}},
     {10, 20, 500, 900},
     {35.5556f, 71.1111f, 1777.7778f, 866.6667f},
     {11.25f, 22.5f, 1875, 1012.5f},
     {20, 40, 1840, 960}},
    {{"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 80}},
     {20, 870, 500, 80},
     {71.1111f, 760, 1777.7778f, 284.4444f},
     {22.5f, 978.75f, 1875, 90},
     {40, 900, 1840, 160}},
};

class LayoutTest : public ui_test::UiTest {};

TEST_F(LayoutTest, RectanglesAtPhoneSizeAndScaledToAWideScreen) {
    std::vector<RectTransform*> rts;
    for (const LayoutCase& c : kCases) {
        GameObject* go = GameObject::Create(c.p.name, canvasObject->transform());
        RectTransform* rt = RectTransform::Of(go);
        rt->anchorMin = c.p.anchorMin;
        rt->anchorMax = c.p.anchorMax;
        rt->pivot = c.p.pivot;
        rt->sizeDelta = c.p.sizeDelta;
        rt->set_anchoredPosition(c.p.position);
        // Kept in the order of kCases, since the loop below uses one index for both.
        rts.push_back(rt);
    }
    struct Screenful {
        int w, h;
        float match;
        // Pointer to the member of LayoutCase that holds the expected rectangle for this screen,
        // so a single loop serves every column of the table.
        Rect LayoutCase::*want;
        const char* label;
    };
    const Screenful screens[] = {{540, 960, 0.0f, &LayoutCase::at540x960, "540x960"},
                                 {1920, 1080, 0.0f, &LayoutCase::widthMatch, "1920x1080 width"},
                                 {1920, 1080, 1.0f, &LayoutCase::heightMatch, "1920x1080 height"},
                                 {1920, 1080, 0.5f, &LayoutCase::halfway, "1920x1080 halfway"},
                                 {540, 960, 0.5f, &LayoutCase::at540x960, "back to 540x960"}};
    // The same objects go through all the screens in turn. The last entry returns to the first
    // size, where both ratios are 1 and the match value makes no difference, and so shows that
    // nothing builds up from one change to the next.
    for (const Screenful& s : screens) {
        Screen::Set(s.w, s.h);
        canvas->matchWidthOrHeight = s.match;
        Step();
        for (size_t i = 0; i < rts.size(); ++i) {
            std::string what = std::string(s.label) + " " + kCases[i].p.name;
            ExpectRect(rts[i]->ScreenRect(), kCases[i].*(s.want), what);
            // The anchored position is kept across screen changes; the Transform reports the pivot in pixels.
            EXPECT_EQ(rts[i]->anchoredPosition(), kCases[i].p.position) << what;
            Rect r = rts[i]->ScreenRect();
            Vector3 pivotPx = rts[i]->transform()->position();
            // For the top bar at 540 x 960 this is 20 + 500 x 0.5 = 270 across and 870 + 80 x 1 =
            // 950 up.
            EXPECT_NEAR(pivotPx.x, r.x + r.width * kCases[i].p.pivot.x, 1e-2f) << what;
            EXPECT_NEAR(pivotPx.y, r.y + r.height * kCases[i].p.pivot.y, 1e-2f) << what;
        }
    }
}

TEST_F(LayoutTest, ChildInParentFollowsTheParentsScaleAboutItsPivot) {
    GameObject* panel = GameObject::Create("Panel", canvasObject->transform());
    RectTransform::Of(panel)->sizeDelta = {400, 400};  // centred: x 70..470, y 280..680
    GameObject* corner = GameObject::Create("Corner", panel->transform());
    // The corner's lower right sits 10 pixels in from the panel's: right edge 470 - 10 = 460, left
    // edge 410, bottom 280 + 10 = 290.
    RectTransform::Of(corner)->Place({1, 0}, {-10, 10}, {50, 50});
    Step();
    ExpectRect(RectTransform::Of(corner)->ScreenRect(), {410, 290, 50, 50});

    panel->transform()->localScale = {1.05f, 1.05f, 1.0f};  // a hovered button grows about its centre
    Step();
    // Distances from the panel's centre (270, 480) grow by 1.05: 270 + 140 x 1.05 = 417, 480 - 190
    // x 1.05 = 280.5, and the side becomes 52.5.
    ExpectRect(RectTransform::Of(corner)->ScreenRect(), {417, 280.5f, 52.5f, 52.5f});
}

TEST_F(LayoutTest, MovingTheTransformMovesTheRectangleAndSwapsAreExchanges) {
    GameObject* a = Box("A", {10, 10}, {100, 40});
    GameObject* b = Box("B", {300, 10}, {100, 40});
    Step();
    Vector3 pa = a->transform()->localPosition, pb = b->transform()->localPosition;
    EXPECT_LT(pa.x, pb.x);
    // A position written to the Transform has to find its way into the anchored position;
    // otherwise the next layout would put the box back. Both boxes have the same size, so
    // exchanging positions exchanges the rectangles exactly.
    a->transform()->localPosition = pb;
    b->transform()->localPosition = pa;
    Step();
    ExpectRect(RectTransform::Of(a)->ScreenRect(), {300, 10, 100, 40});
    ExpectRect(RectTransform::Of(b)->ScreenRect(), {10, 10, 100, 40});
    EXPECT_EQ(RectTransform::Of(a)->anchoredPosition(), Vector2(300, 10));
    // And the layout keeps them there on later frames.
    Steps(2);
    ExpectRect(RectTransform::Of(a)->ScreenRect(), {300, 10, 100, 40});
}

TEST_F(LayoutTest, OffsetsMoveOneCornerOnly) {
    GameObject* tab = GameObject::Create("Tab", canvasObject->transform());
    RectTransform* rt = RectTransform::Of(tab);
    rt->Stretch();
    rt->set_offsetMax({-100, -20});
    // Read before any Step: the offsets follow from the stored values and need no layout.
    EXPECT_EQ(rt->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(rt->offsetMax(), Vector2(-100, -20));
    Step();
    ExpectRect(rt->ScreenRect(), {0, 0, 440, 940});
    rt->set_offsetMin({5, 6});
    Step();
    // The upper right corner stays at (440, 940), so moving the lower left to (5, 6) takes the
    // same amounts off the size: 435 x 934.
    ExpectRect(rt->ScreenRect(), {5, 6, 435, 934});
    EXPECT_EQ(rt->offsetMax(), Vector2(-100, -20));
}

TEST_F(LayoutTest, WindowRectanglesCountFromTheTopLeftCorner) {
    GameObject* top = GameObject::Create("Top", canvasObject->transform());
    RectTransform::Of(top)->Place({0, 1}, {20, -30}, {100, 50});  // screen y 880..930
    GameObject* plain = GameObject::Create("Plain", canvasObject->transform());
    Step();
    // The top edge is at 930 of 960 from the bottom, which is 30 from the top.
    ExpectRect(RectTransform::WindowRect(top), {20, 30, 100, 50});
    // An object that was given no RectTransform yields an empty rectangle, as does null.
    ExpectRect(RectTransform::WindowRect(plain), {});
    ExpectRect(RectTransform::WindowRect(nullptr), {});
    Screen::Set(1080, 1920);  // twice the reference: everything doubles, still from the top
    Step();
    ExpectRect(RectTransform::WindowRect(top), {40, 60, 200, 100});
}

}  // namespace

namespace {

// The canvas's floor: a narrow or short screen scales the canvas down until the floor fits; screens
// where the match already gives that much room keep the match's scale.
TEST(CanvasFloor, ScalesDownOnlyWhereTheMatchWouldLeaveTooLittleRoom) {
    struct Case {
        int w, h;
        float match, expectedScale;
    };
    const Case cases[] = {
        {540, 960, 0.5f, 1.0f},          // the reference itself
        {390, 844, 0.5f, 390.0f / 540},  // narrower than 540 units: the width decides
        {390, 844, 1.0f, 390.0f / 540},  // even where the height is matched
        {844, 390, 0.5f, 390.0f / 540},  // a phone on its side: the height decides
        {1280, 720, 0.5f, 4.0f / 3},     // desktop landscape: 540 units down already, unchanged
        {1920, 1080, 1.0f, 1.125f},      // unchanged
    };
    GameObject go("Canvas");
    Canvas* canvas = go.AddComponent<Canvas>();
    canvas->minimumSize = {540, 540};
    for (const Case& c : cases) {
        Screen::Set(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
    }
    Screen::Set(540, 960);
}

}  // namespace
