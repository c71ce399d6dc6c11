// The desktop's ways of marking beside the written ones: the right button crosses (a drag crosses a
// line at once), the middle button clears, Shift with the left button paints a line at once, and the
// keys (undo and redo, a cell cursor, Space and X). None of them reaches the board under a panel.

#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "engine/Input.h"

namespace puzzle_screen {
namespace {

class Desktop : public ScreenTest {
protected:
    void SetUp() override {
        Levels({kRing});
        Open();
    }
    nlohmann::json Dump() const {
        nlohmann::json entry;
        game()->Report(entry);
        return entry;
    }
};

TEST_F(Desktop, TheRightButtonCrossesAndItsDragCrossesALineAtOnce) {
    ButtonDown(1, Cell(0, 4));
    EXPECT_EQ(Marks()[0], "?....") << "crossed in the frame of the press, no hold";
    for (int x = 1; x < 4; ++x)
        MoveTo(Cell(x, 4) + engine::Vector2(0.0f, 3.0f));
    ButtonUp(1, Cell(3, 4));
    EXPECT_EQ(Marks()[0], "????.");
    EXPECT_EQ(Dump()["undo"], 1) << "the whole drag is one step";
    // The right button on a cross takes it away; the board did not pan.
    const engine::Vector2 before = Cell(0, 0);
    ButtonDown(1, Cell(1, 4));
    ButtonUp(1, Cell(1, 4));
    EXPECT_EQ(Marks()[0], "?.??.");
    EXPECT_EQ(Cell(0, 0), before);
}

TEST_F(Desktop, TheMiddleButtonClearsAndShiftWithTheLeftPaintsAtOnce) {
    Hold("left shift", true);
    Down(Cell(0, 2));
    for (int x = 1; x < 5; ++x)
        MoveTo(Cell(x, 2));
    Up(Cell(4, 2));
    Hold("left shift", false);
    EXPECT_EQ(Marks()[2], "#####");

    ButtonDown(2, Cell(1, 2));
    MoveTo(Cell(2, 2));
    MoveTo(Cell(3, 2));
    ButtonUp(2, Cell(3, 2));
    EXPECT_EQ(Marks()[2], "#...#");
    EXPECT_EQ(Dump()["undo"], 2);
}

TEST_F(Desktop, KeysMoveACursorMarkAndUndo) {
    struct Case {
        std::vector<std::string> keys;
        std::string topRow;  // after the keys
        std::vector<int> cursor;
    };
    Key("right");  // the first key shows the cursor in the middle of the view, and marks nothing
    EXPECT_NE(Dump()["cursor"], (nlohmann::json{-1, -1}));
    EXPECT_TRUE(game()->CursorObj->activeSelf());
    for (int k = 0; k < 5; ++k) {
        Key("left");
        Key("up");
    }
    EXPECT_EQ(Dump()["cursor"], (nlohmann::json{0, 4})) << "kept on the grid";
    EXPECT_EQ(Marks()[0], ".....");
    const Case cases[] = {
        {{"space"}, "#....", {0, 4}},
        {{"right", "x"}, "#?...", {1, 4}},
        {{"x"}, "#....", {1, 4}},
        {{"right", "right", "space", "space"}, "#....", {3, 4}},
        {{"right", "right", "right", "space"}, "#...#", {4, 4}},  // stops at the edge
        {{"u"}, "#....", {4, 4}},
        {{"r"}, "#...#", {4, 4}},
        {{"down", "up", "up"}, "#...#", {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.front());
        for (const std::string& k : c.keys)
            Key(k);
        EXPECT_EQ(Marks()[0], c.topRow);
        EXPECT_EQ(Dump()["cursor"], (nlohmann::json(c.cursor)));
    }
    Hold("left ctrl", true);
    Key("z");
    EXPECT_EQ(Marks()[0], "#....");
    Key("y");
    EXPECT_EQ(Marks()[0], "#...#");
    Hold("left ctrl", false);
    // A click on the board hands the marking back to the pointer: the cursor goes.
    TapCell(2, 2);
    EXPECT_EQ(Dump()["cursor"], (nlohmann::json{-1, -1}));
    EXPECT_FALSE(game()->CursorObj->activeSelf());
}

TEST_F(Desktop, NothingReachesTheBoardWhileAPanelIsUp) {
    Click("puzzle/TopBar/B_Show_Help");
    ASSERT_TRUE(game()->HasPause);
    ButtonDown(1, Cell(0, 0));
    ButtonUp(1, Cell(0, 0));
    ButtonDown(2, Cell(1, 0));
    ButtonUp(2, Cell(1, 0));
    for (const char* k : {"right", "space", "x", "u"})
        Key(k);
    EXPECT_EQ(Marks(), (std::vector<std::string>{".....", ".....", ".....", ".....", "....."}));
    EXPECT_EQ(Dump()["cursor"], (nlohmann::json{-1, -1}));
}

TEST_F(Desktop, TheHelpSpeaksOfTheDeviceInUse) {
    FingerDown(0, Cell(2, 2));
    FingerUp(0, Cell(2, 2));
    game()->B_Show_Help->Press();  // as a finger would
    Step();
    EXPECT_NE(game()->HelpTap->text.find("Tap a cell"), std::string::npos) << game()->HelpTap->text;
    Click("puzzle/PanelHelp/Card/B_Back_Help");
    ButtonDown(1, Cell(0, 0));
    ButtonUp(1, Cell(0, 0));
    Click("puzzle/TopBar/B_Show_Help");
    EXPECT_NE(game()->HelpTap->text.find("right click crosses"), std::string::npos) << game()->HelpTap->text;
}

}  // namespace
}  // namespace puzzle_screen
