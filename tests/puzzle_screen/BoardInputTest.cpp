// The pointer on the board: taps, long presses and drag painting, pans, fingers.

#include "ScreenFixture.h"
#include "engine/Input.h"

namespace puzzle_screen {
namespace {

using engine::Input;
using engine::Vector2;

class BoardInput : public ScreenTest {
protected:
    void SetUp() override {
        Levels({kRing});
        Open();
    }
};

TEST_F(BoardInput, HeldUnderThreeQuartersOfASecondIsATapAtThreeQuartersALongPress) {
    // Frames of exact binary lengths, so the held time is exactly what the case says.
    struct Case {
        std::vector<double> held;
        bool painting;
    };
    for (const Case& c : {Case{{0.25, 0.25, 0.24}, false}, Case{{0.25, 0.25, 0.25}, true}}) {
        SCOPED_TRACE(c.painting ? "0.75 s" : "0.74 s");
        Down(Cell(1, 1));
        for (double dt : c.held)
            Step({}, dt);
        EXPECT_EQ(game()->IsMoveClick, c.painting);
        // A long press marks its cell at once; a tap marks it on release.
        EXPECT_EQ(Marks()[3][1], c.painting ? '#' : '.');
        Up(Cell(1, 1));
        EXPECT_EQ(Marks()[3][1], '#');
        EXPECT_FALSE(game()->IsMoveClick);
        TapCell(1, 1);  // on to Question
        TapCell(1, 1);  // back to None
        ASSERT_EQ(Marks()[3][1], '.');
    }
}

TEST_F(BoardInput, TapsCycleTheMarkAndATapOffTheGridChangesNothing) {
    TapCell(2, 2);
    EXPECT_EQ(Marks()[2], "..#..");
    TapCell(2, 2);
    EXPECT_EQ(Marks()[2], "..?..");
    TapCell(2, 2);
    EXPECT_EQ(Marks()[2], ".....");
    TapCell(-1, 2);  // the row clues
    TapCell(2, 5);   // the column clues
    for (const std::string& row : Marks())
        EXPECT_EQ(row, ".....");
}

TEST_F(BoardInput, ALongPressPaintsTheNextMarkOfThePressedCellAlongTheDrag) {
    struct Case {
        int taps;  // on the pressed cell before the long press: 0 None, 1 Yes, 2 Question
        const char* painted;
    };
    int y = 1;  // each case paints a row of its own
    for (const Case& c : {Case{0, "#####"}, Case{1, "?????"}, Case{2, "....."}}) {
        // The other cells of the row hold other marks first: painting takes no notice of them.
        for (int x = 0; x < 5; ++x)
            for (int t = 0; t < (x == 0 ? c.taps : x % 3); ++t)
                TapCell(x, y);
        HoldCell(0, y);
        for (int x = 1; x < 5; ++x)
            MoveTo(Cell(x, y));
        MoveTo(Cell(6, y));  // past the grid: skipped
        Up(Cell(6, y));
        EXPECT_EQ(Marks()[static_cast<std::size_t>(4 - y)], c.painted) << c.taps;
        ++y;
    }
}

TEST_F(BoardInput, ADragKeepsTheRowOrColumnOfItsFirstMovement) {
    HoldCell(1, 2);
    MoveTo(Cell(3, 2) + Vector2(0.0f, 3.0f));  // mostly along the row: the row it is
    MoveTo(Cell(3, 4));                        // wanders up: still row 2
    MoveTo(Cell(4, 0));
    Up(Cell(4, 0));
    EXPECT_EQ(Marks(), (std::vector<std::string>{".....", ".....", ".####", ".....", "....."}));

    HoldCell(0, 0);
    MoveTo(Cell(0, 3));  // up the column
    MoveTo(Cell(4, 4));
    Up(Cell(4, 4));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"#....", "#....", "#####", "#....", "#...."}));
}

TEST_F(BoardInput, MovingOnePixelKeepsThePressMovingMoreIsAPan) {
    for (float d : {1.0f, 1.01f}) {
        SCOPED_TRACE(d);
        const Vector2 p = Cell(2, 2);
        const bool pan = d > 1.0f;
        Down(p);
        MoveTo(p + Vector2(d, 0.0f));
        Wait(1.0);
        EXPECT_EQ(game()->IsMoveClick, !pan);  // still a press: the long press fires
        Up(p + Vector2(d, 0.0f));
        EXPECT_EQ(Marks()[2], pan ? "....." : "..#..");
        if (!pan)
            TapCell(2, 2), TapCell(2, 2);
    }
}

TEST_F(BoardInput, ASecondFingerHoldsTheDragOnItsLastCellUntilItLifts) {
    FingerDown(0, Cell(0, 3));
    Wait(1.0);
    ASSERT_TRUE(game()->IsMoveClick);
    FingerMove(0, Cell(1, 3));
    FingerDown(1, Cell(4, 0));
    FingerMove(0, Cell(3, 3));  // two fingers: nothing new is painted
    EXPECT_EQ(Marks()[1], "##...");
    FingerUp(1, Cell(4, 0));
    Frames(1);
    FingerMove(0, Cell(4, 3));  // one finger again: it paints
    EXPECT_EQ(Marks()[1], "#####");
    FingerUp(0, Cell(4, 3));
    Frames(1);
    EXPECT_FALSE(game()->IsMoveClick);
    // A finger tap marks on release, where it lifts.
    FingerDown(0, Cell(2, 0));
    FingerUp(0, Cell(2, 0));
    EXPECT_EQ(Marks()[4], "..#..");
}

TEST_F(BoardInput, TheRowAndColumnBeingPaintedAreHighlighted) {
    const engine::GameObject* row = game()->HighlightRow.get();
    const engine::GameObject* col = game()->HighlightCol.get();
    EXPECT_FALSE(row->activeSelf());
    HoldCell(1, 3);
    MoveTo(Cell(3, 3));
    ASSERT_TRUE(row->activeSelf() && col->activeSelf());
    EXPECT_FLOAT_EQ(row->transform()->localPosition.y, 3.5f);
    EXPECT_FLOAT_EQ(col->transform()->localPosition.x, 3.5f);
    Up(Cell(3, 3));
    EXPECT_FALSE(row->activeSelf() || col->activeSelf());
}

}  // namespace
}  // namespace puzzle_screen
