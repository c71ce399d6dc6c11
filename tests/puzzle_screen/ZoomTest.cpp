// Zoom and pan of the board: the fit, the wheel and pinch steps and limits, pans and what stops them.

#include <cmath>

#include "ScreenFixture.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "scenes/PuzzleScene.h"

namespace puzzle_screen {
namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

float Size() {
    return engine::Camera::main()->orthographicSize;
}

Vector3 BoardAt(const puzzle::PinchZoom& z) {
    return z.scrollPanel->transform()->localPosition;
}

class Zoom : public ScreenTest {
protected:
    void SetUp() override {
        Levels({kRing});
        Open();
    }
};

TEST_F(Zoom, TheLevelIsFittedAndTheWheelNeverZoomsOutPastTheFit) {
    // The ring's middle row and column have three clues: the board with its clues is 8 by 8, fitted
    // with a 5 % margin to the view between the bars.
    puzzle::PinchZoom& z = *zoom();
    EXPECT_EQ(z.minPos, Vector2(-5.0f, -8.0f));
    EXPECT_EQ(z.maxPos, Vector2(3.0f, 0.0f));
    engine::Camera* cam = engine::Camera::main();
    const float fitted = std::max(8.0f / 1.9f, 8.0f / 1.9f * static_cast<float>(cam->pixelHeight()) /
                                                   static_cast<float>(cam->pixelWidth()));
    EXPECT_FLOAT_EQ(Size(), fitted);
    EXPECT_FLOAT_EQ(z.maxScale, fitted);
    EXPECT_EQ(BoardAt(z), Vector3(-1.0f, -4.0f, 0.0f));

    Step([] { Input::Wheel(-3.0f); });  // out
    EXPECT_FLOAT_EQ(Size(), fitted);
    Step([] { Input::Wheel(1.0f); });  // in, by maxScale / size = one unit
    EXPECT_FLOAT_EQ(Size(), fitted - 1.0f);
    for (int i = 0; i < 200; ++i)
        Step([] { Input::Wheel(1.0f); });
    EXPECT_FLOAT_EQ(Size(), z.minScale);
    // The wheel zooms over the interface too.
    const Vector2 bar = At("puzzle/BottomBar");
    Step([bar] {
        Input::MouseMove(bar.x, bar.y);
        Input::Wheel(-1.0f);
    });
    EXPECT_GT(Size(), z.minScale);
}

TEST_F(Zoom, APinchStepIsAtMostFiveAndAtMostAHundredASecond) {
    Step([] { Input::Wheel(2.0f); });  // some room to zoom out again
    const float before = Size();
    const Vector2 c = Cell(2, 2);
    FingerDown(0, c + Vector2(-20.0f, 0.0f));
    Step([c] { Input::TouchDown(1, c.x + 20.0f, c.y); });
    // Fingers closing by 2000 pixels in a frame: clamped to 5, then to 100 x 1/60 s.
    Step([c] {
        Input::TouchMove(0, c.x - 10.0f, c.y - 1000.0f);
        Input::TouchMove(1, c.x + 10.0f, c.y + 1000.0f);
    });
    Step([c] {
        Input::TouchMove(0, c.x - 10.0f, c.y);
        Input::TouchMove(1, c.x + 10.0f, c.y);
    });
    // The first step zoomed out (clamped by the fit), the second closed the fingers: zoomed in.
    EXPECT_LE(Size(), zoom()->maxScale);
    EXPECT_NEAR(Size(), std::min(before + 100.0f / 60.0f, zoom()->maxScale) - 100.0f / 60.0f, 1e-4f);
}

TEST_F(Zoom, APinchWithAFingerOnAButtonDoesNothing) {
    Step([] { Input::Wheel(2.0f); });
    const float before = Size();
    const Vector2 button = At("puzzle/BottomBar/B_Undo");
    const Vector2 c = Cell(2, 2);
    FingerDown(0, button);
    Step([c] { Input::TouchDown(1, c.x, c.y); });
    Step([button, c] {
        Input::TouchMove(0, button.x + 5.0f, button.y + 30.0f);
        Input::TouchMove(1, c.x - 5.0f, c.y - 30.0f);
    });
    EXPECT_FLOAT_EQ(Size(), before);
    EXPECT_EQ(Marks()[2], ".....");  // and two fingers never mark
}

TEST_F(Zoom, AfterAPinchNoPanUntilEveryFingerLifts) {
    puzzle::PinchZoom& z = *zoom();
    Step([] { Input::Wheel(3.0f); });  // zoomed in: room to pan
    const Vector2 c = Cell(2, 2);
    FingerDown(0, c);
    Step([c] { Input::TouchDown(1, c.x + 60.0f, c.y); });
    Step([c] {
        Input::TouchMove(0, c.x - 10.0f, c.y);
        Input::TouchMove(1, c.x + 70.0f, c.y);
    });
    ASSERT_TRUE(z.is_zoom);
    FingerUp(1, c + Vector2(70.0f, 0.0f));
    const Vector3 held = BoardAt(z);
    FingerMove(0, c + Vector2(-60.0f, -40.0f));
    EXPECT_EQ(BoardAt(z), held);
    // And the finger left on the screen starts no long press.
    Wait(1.0);
    EXPECT_FALSE(game()->IsMoveClick);
    FingerUp(0, c + Vector2(-60.0f, -40.0f));
    Frames(1);
    FingerDown(0, c);
    FingerMove(0, c + Vector2(-30.0f, 0.0f));
    EXPECT_NE(BoardAt(z), held);
    FingerUp(0, c + Vector2(-30.0f, 0.0f));
    for (const std::string& row : Marks())
        EXPECT_EQ(row, ".....");
}

TEST_F(Zoom, DragPansWithinTheLimitsAndNotFromTheInterface) {
    puzzle::PinchZoom& z = *zoom();
    const Vector3 centre = BoardAt(z);
    // At the fit the whole board is in view and stays centred: a drag moves nothing.
    Down(Cell(2, 2));
    MoveTo(Cell(2, 2) + Vector2(200.0f, 200.0f));
    Up(Cell(2, 2) + Vector2(200.0f, 200.0f));
    EXPECT_EQ(BoardAt(z), centre);

    for (int i = 0; i < 3; ++i)
        Step([] { Input::Wheel(1.0f); });  // in
    ASSERT_LT(Size(), 2.5f);               // room to pan both ways
    const Vector2 c = Cell(2, 2);
    // Far to the right and a little up: x stops where the board's left edge meets the view's, y follows.
    Down(c);
    MoveTo(c + Vector2(2000.0f, 0.0f));
    const float unit = Cell(3, 2).x - Cell(2, 2).x;
    MoveTo(c + Vector2(2000.0f, unit));
    Up(c + Vector2(2000.0f, unit));
    const float reach = (z.maxPos.x - z.minPos.x) * 0.5f - Size() * engine::Camera::main()->aspect();
    EXPECT_NEAR(BoardAt(z).x, centre.x + reach, 1e-3f);
    EXPECT_NEAR(BoardAt(z).y, centre.y + 1.0f, 1e-3f);
    for (const std::string& row : Marks())
        EXPECT_EQ(row, ".....");  // a pan never marks

    // A drag that starts on a button does not pan, even onto the board.
    const Vector3 before = BoardAt(z);
    const Vector2 button = At("puzzle/BottomBar/B_Redo");
    Down(button);
    MoveTo(Cell(2, 2));
    MoveTo(Cell(0, 0));
    Up(Cell(0, 0));
    EXPECT_EQ(BoardAt(z), before);
}

TEST(ZoomLimit, EveryShippedLevelFitsWholeAtPhoneAndDesktopSizes) {
    // The editor's farthest zoom must not cut any level's fit, or the player could never see it whole.
    engine::Resources::SetRoot(std::string(TURNERY_SOURCE_DIR) + "/assets/puzzle");
    const auto levels = engine::Resources::LoadAll<engine::Sprite>("Imgs");
    ASSERT_GE(levels.size(), 40u);
    float largest = 0.0f;
    for (const auto& sp : levels) {
        // Clues are at most half a line's length plus one.
        const float w = static_cast<float>(sp->texture()->width());
        const float h = static_cast<float>(sp->texture()->height());
        const float spanX = w + std::ceil(w / 2.0f);
        const float spanY = h + std::ceil(h / 2.0f);
        // The tallest view the game has: a phone at 540 x 960 less its two bars (196 px).
        for (float aspect : {960.0f / 540.0f, (960.0f - 196.0f) / 540.0f, 1080.0f / 1920.0f})
            largest = std::max(largest, std::max(spanY / 1.9f, spanX / 1.9f * aspect));
    }
    EXPECT_LT(largest, scenes::PuzzleScene::kMaxScale);
    engine::Resources::SetRoot("");
}

}  // namespace
}  // namespace puzzle_screen
