// The board's fit on the real puzzle scene: a new window size fits it again as a fresh start at that
// size does, and zooming back out after a pan brings the whole board, clues and all, back into view.

#include "MenuFixture.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Tilemap.h"
#include "engine/Transform.h"
#include "puzzle/Game.h"
#include "puzzle/PinchZoom.h"

namespace puzzle_menu {
namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

class BoardFitTest : public MenuTest {
protected:
    void SetUp() override { Levels({{"#####", "#...#", "#.#.#", "#...#", "#####"}}); }

    void OpenBoard() {
        Open();
        ClickTile(1, 0);
        Wait(1.2);
        ASSERT_EQ(scene(), "Game");
        Frames(2);
    }
    static float ZoomNow() { return engine::Camera::main()->orthographicSize; }
    static Vector3 PanNow() { return puzzle::PinchZoom::pinchZoom->scrollPanel->transform()->localPosition; }
    static Vector2 CellOnScreen(int x, int y) {
        const Vector3 w = puzzle::Game::getInstance()->tilemap->GetCellCenterWorld({x, y, 0});
        return Vector2(engine::Camera::main()->WorldToScreenPoint(w));
    }
    void Wheel(float steps, int frames) {
        for (int i = 0; i < frames; ++i)
            Step([steps] { Input::Wheel(steps); });
    }
};

TEST_F(BoardFitTest, ANewWindowSizeFitsTheBoardAsAFreshStartAtThatSizeDoes) {
    struct Sizes {
        int fromW, fromH, toW, toH;
    };
    for (const Sizes s : {Sizes{540, 960, 900, 600}, Sizes{900, 600, 540, 960}, Sizes{540, 960, 1280, 720}}) {
        SCOPED_TRACE(std::to_string(s.toW) + "x" + std::to_string(s.toH));
        engine::Screen::Set(s.toW, s.toH);
        OpenBoard();
        const float freshZoom = ZoomNow();
        const Vector3 freshPan = PanNow();

        engine::Screen::Set(s.fromW, s.fromH);
        OpenBoard();
        ASSERT_NE(ZoomNow(), freshZoom);
        engine::Screen::Set(s.toW, s.toH);
        Frames(3);
        EXPECT_NEAR(ZoomNow(), freshZoom, 1e-4f);
        EXPECT_NEAR(PanNow().x, freshPan.x, 1e-4f);
        EXPECT_NEAR(PanNow().y, freshPan.y, 1e-4f);
    }
}

TEST_F(BoardFitTest, ZoomingAllTheWayOutAfterAPanShowsTheWholeBoardAgain) {
    engine::Screen::Set(540, 960);
    OpenBoard();
    const float fit = ZoomNow();
    const Vector3 centre = PanNow();

    Wheel(1.0f, 30);  // in
    ASSERT_LT(ZoomNow(), fit * 0.6f);
    // A quick drag on the board to the right: a pan, not a mark.
    Vector2 p = CellOnScreen(2, 2);
    Step([p] {
        Input::MouseMove(p.x, p.y);
        Input::MouseButton(0, true);
    });
    for (int i = 1; i <= 10; ++i)
        Step([p, i] { Input::MouseMove(p.x + 30.0f * static_cast<float>(i), p.y); });
    Step([] { Input::MouseButton(0, false); });
    Frames(2);
    ASSERT_GT(PanNow().x, centre.x + 0.5f);

    Wheel(-1.0f, 120);  // all the way out
    EXPECT_NEAR(ZoomNow(), fit, 1e-4f);
    EXPECT_NEAR(PanNow().x, centre.x, 1e-4f);
    EXPECT_NEAR(PanNow().y, centre.y, 1e-4f);
}

}  // namespace
}  // namespace puzzle_menu
