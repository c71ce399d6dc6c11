#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiFixture.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridFullRow.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"

using namespace engine;
using ui_test::ExpectRect;

namespace {

// A level list of 20 tiles, 3 columns of 140 x 140 with 16 between and around them, in a 500 x 600
// scroll area centred on the screen (x 20..520, y 180..780). The grid is 1108 high, so the list
// scrolls by 508.
class ScrollGridTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        list = UIFactory::CreateScrollList(canvasObject->transform(), "Levels", {500, 600}, {140, 140}, 3);
        for (int i = 0; i < 20; ++i) {
            GameObject* tile = GameObject::Create("Tile" + std::to_string(i), list->content->transform());
            RectTransform::Of(tile);
            tile->AddComponent<Image>();
            tile->AddComponent<Button>()->onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        Step();
    }
    float y() const { return list->content->anchoredPosition().y; }
    Rect TileRect(int i) const {
        return RectTransform::Of(list->content->gameObject()->children()[static_cast<size_t>(i)].get())
            ->ScreenRect();
    }
    void Wheel(float steps) {
        Step([=] {
            Input::MouseMove(270, 480);
            Input::Wheel(steps);
        });
    }
    // Drags by `dy` pixels over `frames` frames, then lets go.
    void Drag(float x, float y0, float dy, int frames, bool release = true) {
        Press(x, y0);
        for (int f = 1; f <= frames; ++f)
            MoveTo(x, y0 + dy * f / frames);
        if (release)
            Release(x, y0 + dy);
    }

    ScrollRect* list = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollGridTest, GridPlacesTilesRowByRowAndSizesTheContent) {
    // The three columns take 452 of the 468 inside the padding; centred, they start at x 44.
    ExpectRect(TileRect(0), {44, 624, 140, 140});
    ExpectRect(TileRect(2), {356, 624, 140, 140});
    ExpectRect(TileRect(4), {200, 468, 140, 140});
    EXPECT_FLOAT_EQ(list->content->rect().height, 1108.0f);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);

    // Hiding a tile closes the gap; the content shrinks with fewer rows.
    list->content->gameObject()->children()[0]->SetActive(false);
    for (int i = 1; i < 3; ++i)
        list->content->gameObject()->children()[static_cast<size_t>(i)]->SetActive(false);
    Step();
    ExpectRect(TileRect(3), {44, 624, 140, 140});
    EXPECT_FLOAT_EQ(list->content->rect().height, 1108.0f - 156.0f);
}

TEST_F(ScrollGridTest, AFullRowEndsTheRowBeforeItAndSpansTheGrid) {
    // Tile 4 becomes a 60 high header: tile 3 ends its row alone, the header takes the grid's width,
    // tile 5 starts the next row at the left.
    list->content->gameObject()->children()[4]->AddComponent<GridFullRow>()->height = 60.0f;
    Step();
    ExpectRect(TileRect(3), {44, 468, 140, 140});
    ExpectRect(TileRect(4), {44, 392, 452, 60});
    ExpectRect(TileRect(5), {44, 236, 140, 140});
    ExpectRect(TileRect(6), {200, 236, 140, 140});
    // Two rows before it, five after, the header and the spacing between all eight lines.
    EXPECT_FLOAT_EQ(list->content->rect().height, 16 + 2 * 140 + 60 + 5 * 140 + 7 * 16 + 16);
}

TEST_F(ScrollGridTest, ClampedListStopsAtBothEnds) {
    list->movementType = ScrollRect::MovementType::Clamped;
    Wheel(-3);  // wheel down: the list moves up
    EXPECT_FLOAT_EQ(y(), 180.0f);
    for (int i = 0; i < 10; ++i)
        Wheel(-3);
    EXPECT_FLOAT_EQ(y(), 508.0f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.0f, 1e-5f);
    Wheel(40);
    EXPECT_NEAR(y(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);

    Drag(270, 300, 900, 10);  // a long drag up
    Steps(30);
    EXPECT_FLOAT_EQ(y(), 508.0f);
    Drag(270, 700, -900, 10);
    Steps(30);
    EXPECT_NEAR(y(), 0.0f, 1e-3f);

    list->set_verticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(y(), 254.0f);
}

TEST_F(ScrollGridTest, ElasticListGivesWayPastTheEndAndSpringsBack) {
    Drag(270, 700, -200, 5, false);  // pull the top of the list down
    EXPECT_LT(y(), -20.0f);
    EXPECT_GT(y(), -190.0f);  // less than the pull
    Release(270, 500);
    Steps(90);  // 1.5 s
    EXPECT_NEAR(y(), 0.0f, 0.5f);
}

TEST_F(ScrollGridTest, AFlickGlidesOnAndSlowsDown) {
    Drag(270, 300, 240, 4);  // 60 pixels a frame upwards
    float atRelease = y();
    Step();
    float v1 = list->velocity();
    EXPECT_GT(v1, 0.0f);
    EXPECT_GT(y(), atRelease);
    Steps(10);
    EXPECT_LT(list->velocity(), v1);
    Steps(400);
    EXPECT_EQ(list->velocity(), 0.0f);
    EXPECT_GE(y(), 0.0f);
    EXPECT_LE(y(), 508.0f + 0.5f);
}

TEST_F(ScrollGridTest, AGlideIsShownOnWholeScreenPixelsAndStillCreepsAtTheEnd) {
    // A canvas at 1.5 screen pixels per unit: a glide by fractions of a pixel would blur the tiles
    // and have the whole list drawn anew every frame.
    engine::Screen::Set(810, 1440);
    Step();
    ASSERT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    Drag(405, 450, 301, 5);
    const float tileFraction = TileRect(0).y - std::floor(TileRect(0).y);
    int moves = 0, slowMoves = 0;
    for (int f = 0; f < 400 && (f == 0 || list->velocity() != 0.0f); ++f) {
        const float before = y();
        Step();
        const float shown = y() * 1.5f;
        EXPECT_NEAR(shown, std::round(shown), 1e-3f) << "frame " << f;
        EXPECT_NEAR(TileRect(0).y - std::floor(TileRect(0).y), tileFraction, 1e-3f) << "frame " << f;
        if (y() != before) {
            ++moves;
            // Under half a screen pixel a frame, rounding alone would never move it again.
            if (std::fabs(list->velocity()) / 60.0f * 1.5f < 0.5f)
                ++slowMoves;
        }
    }
    EXPECT_GT(moves, 10);
    EXPECT_GT(slowMoves, 0) << "the end of the glide still moves the list";
    EXPECT_EQ(list->velocity(), 0.0f);
}

TEST_F(ScrollGridTest, ATapOpensATileButADragScrollsInstead) {
    Click(100, 700);  // tile 0
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    Drag(100, 700, 120, 4);
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    EXPECT_GT(y(), 50.0f);
    EXPECT_FALSE(list->content->gameObject()->children()[0]->GetComponent<Button>()->isPointerDown());
}

TEST_F(ScrollGridTest, TilesOutsideTheViewportAreClippedAndNotHit) {
    std::vector<UIDrawCommand> cmds;
    Canvas::CollectDrawCommands(cmds);
    ASSERT_FALSE(cmds.empty());
    int clippedTiles = 0;
    for (const UIDrawCommand& c : cmds)
        if (c.clipped) {
            ExpectRect(c.clip, {20, 180, 500, 600});
            ++clippedTiles;
        }
    // The viewport's own (clear) image is not drawn, and neither are the two rows wholly below the view
    // (tiles 15 to 19): a long list costs only what shows.
    EXPECT_EQ(clippedTiles, 15);
    // Tile 18 is below the view: pressing where it is drawn is pressing nothing.
    Rect below = TileRect(18);
    ASSERT_LT(below.yMax(), 180.0f);
    Click(below.center().x, below.center().y);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollGridTest, ScrolledAwayTilesLeaveTheDrawingAndComeBackInView) {
    auto drawn = [this](int i) {
        const auto& order = canvas->drawOrder();
        const Graphic* g =
            list->content->gameObject()->children()[static_cast<size_t>(i)]->GetComponent<Image>();
        return std::find(order.begin(), order.end(), g) != order.end();
    };
    EXPECT_TRUE(drawn(0));
    EXPECT_FALSE(drawn(19));
    for (int i = 0; i < 12; ++i)
        Wheel(-3);  // to the end of the list
    EXPECT_FALSE(drawn(0));
    EXPECT_TRUE(drawn(19));
    Rect last = TileRect(19);
    Click(last.center().x, last.center().y);
    EXPECT_EQ(clicked, (std::vector<int>{19}));
}

}  // namespace
