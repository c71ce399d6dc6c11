// Undo and redo of marks: a tap is one step, a whole drag painting is one step, the saved progress
// follows, and a new mark after an undo drops what could have been redone.

#include "ScreenFixture.h"
#include "engine/Texture2D.h"
#include "puzzle/SaveGameXML.h"
#include "support/PictureText.h"

namespace puzzle_screen {
namespace {

class Undo : public ScreenTest {
protected:
    void SetUp() override {
        Levels({kRing});
        Open();
    }
    // The saved progress, read back from its file.
    std::vector<std::string> Saved() const {
        engine::Texture2D tex(5, 5);
        EXPECT_TRUE(puzzle::SaveGameXML::LoadLvl(tex, 0));
        return test_support::Marks(tex);
    }
    bool Interactable(const engine::Ref<engine::Button>& b) const { return b->interactable(); }
};

TEST_F(Undo, ADragIsOneStepTapsAreOneEachAndTheSaveFollows) {
    EXPECT_FALSE(Interactable(game()->B_Undo));
    TapCell(0, 0);
    HoldCell(0, 2);
    for (int x = 1; x < 5; ++x)
        MoveTo(Cell(x, 2));
    Up(Cell(4, 2));
    TapCell(2, 2);  // Yes -> Question
    EXPECT_EQ(Marks()[2], "##?##");
    EXPECT_TRUE(Interactable(game()->B_Undo));
    EXPECT_FALSE(Interactable(game()->B_Redo));

    Click("puzzle/BottomBar/B_Undo");
    EXPECT_EQ(Marks()[2], "#####");
    Click("puzzle/BottomBar/B_Undo");  // the whole drag
    EXPECT_EQ(Marks()[2], ".....");
    EXPECT_EQ(Marks()[4], "#....");
    EXPECT_EQ(Saved()[2], ".....");
    EXPECT_TRUE(Interactable(game()->B_Redo));

    Click("puzzle/BottomBar/B_Redo");
    EXPECT_EQ(Marks()[2], "#####");
    EXPECT_EQ(Saved()[2], "#####");

    // A new mark drops the redo of the question mark.
    TapCell(4, 4);
    EXPECT_FALSE(Interactable(game()->B_Redo));
    Click("puzzle/BottomBar/B_Redo");
    EXPECT_EQ(Marks()[0], "....#");
    EXPECT_EQ(Marks()[2], "#####");
}

TEST_F(Undo, UndoWaitsWhileAPanelHoldsTheScreen) {
    TapCell(1, 1);
    game()->ShowHelp();
    Frames(1);
    EXPECT_FALSE(Interactable(game()->B_Undo));
    game()->Undo();
    EXPECT_EQ(Marks()[3], ".#...");
}

}  // namespace
}  // namespace puzzle_screen
