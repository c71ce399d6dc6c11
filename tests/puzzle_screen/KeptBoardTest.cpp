// The whole board is kept: crosses, question marks, the undo history and the time played survive
// leaving and coming back, beside a progress picture that stays exactly as it was; Clear and the
// menu's Restart are steps that Undo takes back; a damaged or foreign marks file never costs the
// filled cells. And mistakes: a line whose marks cannot fit its clues shows its numbers red.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "engine/AtomicFile.h"
#include "engine/PlayerPrefs.h"
#include "engine/Texture2D.h"
#include "puzzle/BoardMarksFile.h"
#include "puzzle/SaveGameXML.h"
#include "support/PictureText.h"

namespace puzzle_screen {
namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path) {
    return test_support::TempDir::ReadText(path);
}

class Kept : public ScreenTest {
protected:
    void SetUp() override { Levels({kRing, {"#."}}); }
    nlohmann::json Dump() const {
        nlohmann::json entry;
        game()->Report(entry);
        return entry;
    }
    std::vector<std::string> SavedPicture(int lvl = 0) const {
        engine::Texture2D tex(5, 5);
        EXPECT_TRUE(puzzle::SaveGameXML::LoadLvl(tex, lvl));
        return test_support::Marks(tex);
    }
    // Leaves the board by its Back button and opens it again, as the menu would.
    void Reopen() {
        Click("puzzle/TopBar/B_Back");
        Wait(1.5);
        Open();
    }
    std::string MarksFile() const { return puzzle::BoardMarksFile::GetFileName(0); }
};

TEST_F(Kept, CrossesHistoryAndTimeSurviveLeaving) {
    Open();
    TapCell(0, 4);  // Yes
    TapCell(1, 4);
    TapCell(1, 4);              // Question (the cross)
    ButtonDown(1, Cell(2, 2));  // the right button's cross
    ButtonUp(1, Cell(2, 2));
    Wait(2.0);
    const std::vector<std::string> before = Marks();
    Reopen();
    EXPECT_EQ(Marks(), before);
    EXPECT_EQ(Marks()[0], "#?...");
    EXPECT_EQ(Marks()[2], "..?..");
    // The progress picture holds the filled cells only, as it always did.
    EXPECT_EQ(SavedPicture()[0], "#....");
    EXPECT_EQ(SavedPicture()[2], ".....");
    EXPECT_GE(Dump()["seconds"].get<double>(), 2.0);
    // The history came along: the cross, then the two taps, are taken back.
    EXPECT_EQ(Dump()["undo"], 4);
    Click("puzzle/BottomBar/B_Undo");
    EXPECT_EQ(Marks()[2], ".....");
    Click("puzzle/BottomBar/B_Undo");
    Click("puzzle/BottomBar/B_Undo");
    EXPECT_EQ(Marks()[0], "#....");
}

// The progress is written once per change, never read back: a drag held still on its cell for a second
// writes the picture and the marks once, a tap on the same mark again nothing.
TEST_F(Kept, EachChangeIsWrittenOnceAndNothingElse) {
    Open();
    int writes = 0;
    engine::AtomicFile::SetFaultHook([&writes](engine::AtomicFile::Stage s) {
        writes += s == engine::AtomicFile::Stage::Open ? 1 : 0;
        return false;
    });
    HoldCell(1, 1);  // drag painting starts: the cell is filled
    Wait(1.0);       // held still, the mark re-applied every frame
    EXPECT_EQ(writes, 2) << "the picture and the marks, once";
    MoveTo(Cell(2, 1));
    Up(Cell(2, 1));
    EXPECT_EQ(writes, 4);
    Click("puzzle/BottomBar/B_Redo");  // nothing to redo
    EXPECT_EQ(writes, 4);
    engine::AtomicFile::SetFaultHook(nullptr);
}

TEST_F(Kept, ClearAsksAndIsAStepUndoTakesBack) {
    Open();
    TapCell(0, 0);
    TapCell(4, 4);
    Click("puzzle/TopBar/B_Clean");
    ASSERT_TRUE(Shown("puzzle/PanelQuestClear")) << "the question stays";
    Click("puzzle/PanelQuestClear/Card/B_Quest_Yes");
    EXPECT_FALSE(Shown("puzzle/PanelQuestClear"));
    EXPECT_FALSE(game()->leaving()) << "cleared in place";
    EXPECT_EQ(Marks()[0], ".....");
    EXPECT_EQ(Marks()[4], ".....");
    EXPECT_EQ(SavedPicture()[4], ".....");
    Click("puzzle/BottomBar/B_Undo");
    EXPECT_EQ(Marks()[0], "....#");
    EXPECT_EQ(Marks()[4], "#....");
    Click("puzzle/BottomBar/B_Redo");
    // Leaving a cleared board leaves a level not started, as a restart would.
    Click("puzzle/TopBar/B_Back");
    Wait(1.5);
    EXPECT_TRUE(sett()->ItemsImg[0]->IsNew);
    EXPECT_TRUE(sett()->StartedItemsImg.empty());
}

TEST_F(Kept, TheMenusRestartIsTakenBackOnTheBoard) {
    Open();
    TapCell(0, 0);
    TapCell(1, 0);
    TapCell(1, 0);
    Click("puzzle/TopBar/B_Back");
    Wait(1.5);
    sett()->RestartLevel(0);  // the menu's Restart
    EXPECT_FALSE(std::filesystem::exists(puzzle::SaveGameXML::GetFileName(0)));
    Open();
    EXPECT_EQ(Marks()[4], ".....");
    Click("puzzle/BottomBar/B_Undo");
    EXPECT_EQ(Marks()[4], "#?...");
}

TEST_F(Kept, ADamagedOrForeignMarksFileNeverCostsTheFilledCells) {
    Open();
    TapCell(0, 0);
    ButtonDown(1, Cell(1, 0));
    ButtonUp(1, Cell(1, 0));
    Click("puzzle/TopBar/B_Back");
    Wait(1.5);
    const std::string good = ReadFile(MarksFile());
    struct Case {
        const char* what;
        std::string text;
        const char* why;
    };
    std::string foreign = good;
    foreign.replace(foreign.find("\"width\":5"), 9, "\"width\":4");
    std::string otherFills = good;
    otherFills.replace(otherFills.find("#x..."), 5, "##...");
    std::string brokenHistory = good;
    brokenHistory.replace(brokenHistory.find("\"done\":2"), 8, "\"done\":7");
    const Case cases[] = {
        {"not JSON", "{\"kind\": ", "not a JSON object"},
        {"brackets", std::string(100000, '['), "nested too deep"},
        {"another size", foreign, "for a 4x5 board"},
        {"other filled cells than the picture", otherFills, "not the progress picture's"},
        {"a history that breaks", brokenHistory, "a damaged history"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(MarksFile(), c.text);
        log.Clear();
        Open();
        EXPECT_EQ(Marks()[4], "#....") << "the filled cell of the progress picture is there";
        EXPECT_EQ(Dump()["undo"], 0);
        EXPECT_EQ(log.ErrorsStartingWith("Marks - ").size(), 1u);
        EXPECT_TRUE(log.Contains(c.why)) << c.why;
        Click("puzzle/TopBar/B_Back");
        Wait(1.5);
    }
    // No marks file at all (progress from an older build): one line, the filled cells kept.
    std::filesystem::remove(MarksFile());
    log.Clear();
    Open();
    EXPECT_EQ(Marks()[4], "#....");
    EXPECT_TRUE(log.Contains("Marks - no "));
    EXPECT_TRUE(log.ErrorsStartingWith("Marks - ").empty());
}

TEST_F(Kept, ADamagedProgressPictureIsMovedAsideNotReplacedByABlankOne) {
    const std::string png = puzzle::SaveGameXML::GetFileName(0);
    const std::vector<std::uint8_t> small = engine::Texture2D(3, 3).EncodeToPNG();
    for (const std::string& bytes : {std::string("not png"), std::string(small.begin(), small.end())}) {
        WriteFile(png, bytes);
        log.Clear();
        if (sett())
            sett()->UpdMainSp(0);  // as the menu reads the level again
        Open();
        Frames(2);
        EXPECT_EQ(ReadFile(png + ".damaged"), bytes);
        EXPECT_TRUE(log.Contains("moved aside as " + png + ".damaged"));
        EXPECT_FALSE(log.Contains("left as it was"));
        EXPECT_EQ(Marks()[0], ".....");
        std::filesystem::remove(png + ".damaged");
    }
}

TEST_F(Kept, AWrongLineShowsRedUntilItFitsAndTheSettingTurnsItOff) {
    Open();
    // Row 3 of the ring is clued 1 1, column 2 is clued 1 1 1.
    TapCell(1, 3);
    EXPECT_EQ(Dump()["redRows"], nlohmann::json::array()) << "a wrong cell that still fits the clues";
    EXPECT_EQ(Dump()["redCols"], nlohmann::json::array());
    TapCell(2, 3);  // a run of two in row 3; column 2 has no room left for its three ones
    EXPECT_EQ(Dump()["redRows"], (nlohmann::json{3}));
    EXPECT_EQ(Dump()["redCols"], (nlohmann::json{2}));
    // The setting, on the help card, turns the red off and on, and is remembered.
    Click("puzzle/TopBar/B_Show_Help");
    Click("puzzle/PanelHelp/Card/B_Mistakes");
    EXPECT_EQ(Dump()["redRows"], nlohmann::json::array());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(puzzle::Game::kMistakesKey, 1), 0);
    Click("puzzle/PanelHelp/Card/B_Mistakes");
    EXPECT_EQ(Dump()["redRows"], (nlohmann::json{3}));
    Click("puzzle/PanelHelp/Card/B_Back_Help");
    // Check flags the wrong fills for a moment, never the cells still to fill.
    TapCell(0, 0);
    Click("puzzle/BottomBar/B_Check");
    EXPECT_EQ(Dump()["flagged"], 2);
    Wait(puzzle::Game::kCheckSeconds + 0.1);
    EXPECT_EQ(Dump()["flagged"], 0);
    TapCell(2, 3);
    TapCell(2, 3);  // the second wrong fill taken away
    EXPECT_EQ(Marks()[1], ".#...");
    EXPECT_EQ(Dump()["redRows"], nlohmann::json::array());
    EXPECT_EQ(Dump()["redCols"], nlohmann::json::array());
}

TEST_F(Kept, TheCompletionPanelNamesThePictureAndTheTime) {
    Open(1);
    Wait(65.0);
    TapCell(0, 0);
    ASSERT_TRUE(game()->completed());
    EXPECT_EQ(game()->DoneTime->text, "Solved in 1:05");
    EXPECT_EQ(puzzle::Game::PictureTitle("09_cat"), "Cat");
    EXPECT_EQ(puzzle::Game::PictureTitle("12_paper_plane"), "Paper plane");
    EXPECT_EQ(puzzle::Game::PictureTitle("42"), "42");
    EXPECT_EQ(puzzle::Game::SolveTime(3725.0), "Solved in 1:02:05");
}

}  // namespace
}  // namespace puzzle_screen
