// Marking cells: the three-step cycle, the line rule that checks clues off, the paint texture and the
// progress file that every change rewrites.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "engine/AtomicFile.h"
#include "puzzle/SaveGameXML.h"

using namespace puzzle;
using namespace puzzle_test;

namespace {

class GameMarking : public ::testing::Test {
protected:
    PuzzleEnv env;
    Board board;
    Game& g = *board.game;

    // Sets every cell by text, top row first: '#' Yes, '?' Question, '.' None.
    void Mark(const std::vector<std::string>& rows) {
        const int h = static_cast<int>(rows.size());
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
                char c = rows[r][x];
                g.SetTile({x, h - 1 - r, 0}, c == '#'   ? TypeCheck::Yes
                                             : c == '?' ? TypeCheck::Question
                                                        : TypeCheck::None);
            }
    }

    static std::vector<bool> On(const std::vector<RowCol>& line) {
        std::vector<bool> out;
        for (const RowCol& c : line)
            out.push_back(c.IsOn);
        return out;
    }

    // The line rule stated directly: a clue is on when its whole run is Yes and no cell of the line
    // outside every run is Yes.
    bool Expected(const std::vector<RowCol>& line, const RowCol& clue, bool isRow, int index) const {
        const int length = isRow ? g.width() : g.height();
        auto at = [&](int l) -> const PosPointXY& { return isRow ? g.field[l][index] : g.field[index][l]; };
        for (const Point& p : clue.points)
            if (g.field[p.x][p.y].selectTypeCheck != TypeCheck::Yes)
                return false;
        for (int l = 0; l < length; ++l) {
            bool inRun = false;
            for (const RowCol& c : line)
                for (const Point& p : c.points)
                    inRun = inRun || (isRow ? p.x : p.y) == l;
            if (!inRun && at(l).selectTypeCheck == TypeCheck::Yes)
                return false;
        }
        return true;
    }

    void ExpectEveryLineFollowsTheRule() const {
        for (int y = 0; y < g.height(); ++y)
            for (const RowCol& c : g.rows[y]) {
                EXPECT_EQ(c.IsOn, Expected(g.rows[y], c, true, y)) << "row " << y;
                EXPECT_EQ(c.ImgOK->activeSelf(), c.IsOn) << "row " << y;
            }
        for (int x = 0; x < g.width(); ++x)
            for (const RowCol& c : g.cols[x]) {
                EXPECT_EQ(c.IsOn, Expected(g.cols[x], c, false, x)) << "col " << x;
                EXPECT_EQ(c.ImgOK->activeSelf(), c.IsOn) << "col " << x;
            }
    }

    std::filesystem::path File(int lvl = 0) const { return SaveGameXML::GetFileName(lvl); }
};

TEST_F(GameMarking, AClickCyclesNoneYesQuestionAndEverythingFollows) {
    board.Load(Picture({"#.", ".."}));
    const engine::Vector3Int cell{0, 1, 0};
    struct Step {
        TypeCheck mark;
        const char* tile;
        bool hasOK;
        bool paintBlack;
    };
    const Step steps[] = {
        {TypeCheck::Yes, "yes", true, true},
        {TypeCheck::Question, "question", false, false},
        {TypeCheck::None, "none", false, false},
        {TypeCheck::Yes, "yes", true, true},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(g.GetNewTile(cell), s.mark);
        g.ClickTile(cell);
        const PosPointXY& c = g.field[0][1];
        EXPECT_EQ(c.selectTypeCheck, s.mark);
        EXPECT_EQ(c.HasOK, s.hasOK);
        EXPECT_EQ(board.Code(g.tilemap->GetTile(cell)), s.tile);
        EXPECT_EQ(board.paint->GetPixel(0, 1) == engine::Color::black(), s.paintBlack);
        // The progress file holds the same picture after every change.
        engine::Texture2D saved(2, 2);
        ASSERT_TRUE(saved.LoadImage(ReadBytes(File())));
        EXPECT_EQ(Marks(saved), Marks(*board.paint));
    }
    EXPECT_TRUE(env.log.Errors().empty());
}

TEST_F(GameMarking, NoCellMeansNoChangeAndNoFile) {
    board.Load(Picture({"#.", ".."}));
    EXPECT_EQ(g.GetNewTile({-1, 0, 0}), TypeCheck::None);
    g.ClickTile({-1, 0, 0});
    g.SetTile({-1, 1, 0}, TypeCheck::Yes);
    g.SetTile({-1, -1, -1}, TypeCheck::Yes);
    EXPECT_EQ(g.tilemap->tileCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(Marks(*board.paint), (std::vector<std::string>{"..", ".."}));
}

TEST_F(GameMarking, TheLineRuleJudgesEachRunOnItsOwn) {
    // One row with clues 2 and 3.
    struct Case {
        const char* marks;
        std::vector<bool> on;
    };
    const Case cases[] = {
        {".......", {false, false}},
        {"....###", {false, true}},  // the 3 is done while the 2 is not
        {".##.###", {true, true}},
        {"###.###", {false, false}},  // one wrong fill hides every check of the line
        {".##.#?#", {true, false}},   // a question mark is not a fill
        {"?##?###", {true, true}},    // question marks off the picture break nothing
        {".#..###", {false, true}},
        {".##.##.", {true, false}},
    };
    board.Load(Picture({".##.###"}));
    for (const Case& c : cases) {
        Mark({c.marks});
        EXPECT_EQ(On(g.rows[0]), c.on) << c.marks;
        for (size_t i = 0; i < c.on.size(); ++i)
            EXPECT_EQ(g.rows[0][i].ImgOK->activeSelf(), c.on[i]) << c.marks;
        ExpectEveryLineFollowsTheRule();
    }
}

TEST_F(GameMarking, RemovingAWrongFillBringsTheChecksBack) {
    board.Load(Picture({".##.###"}));
    Mark({".##.###"});
    ASSERT_EQ(On(g.rows[0]), (std::vector<bool>{true, true}));
    g.ClickTile({0, 0, 0});  // None -> Yes: wrong
    EXPECT_EQ(On(g.rows[0]), (std::vector<bool>{false, false}));
    g.ClickTile({0, 0, 0});  // Yes -> Question
    EXPECT_EQ(On(g.rows[0]), (std::vector<bool>{true, true}));
    EXPECT_TRUE(g.rows[0][0].ImgOK->activeSelf());
}

TEST_F(GameMarking, AWrongFillTouchesOnlyItsOwnRowAndColumn) {
    board.Load(Picture({"###", "###", "##."}));
    Mark({"###", "###", "##."});
    ExpectEveryLineFollowsTheRule();
    for (const auto& line : g.rows)
        EXPECT_TRUE(line[0].IsOn);
    g.SetTile({2, 0, 0}, TypeCheck::Yes);
    EXPECT_FALSE(g.rows[0][0].IsOn);
    EXPECT_FALSE(g.cols[2][0].IsOn);
    // Row 1 crosses column 2 and keeps its check, as do the other columns.
    EXPECT_TRUE(g.rows[1][0].IsOn);
    EXPECT_TRUE(g.rows[2][0].IsOn);
    EXPECT_TRUE(g.cols[0][0].IsOn);
    EXPECT_TRUE(g.cols[1][0].IsOn);
    ExpectEveryLineFollowsTheRule();
}

TEST_F(GameMarking, ResetFieldRedrawsSavedProgressAndChecksEveryLine) {
    // Saved: the top row right, one wrong fill in the bottom row.
    const auto picture = Picture({"####.", "#...#", "#.#.#"});
    board.Load(picture, Picture({"####.", ".....", "...#."}));
    g.ResetField();
    EXPECT_EQ(board.Code(g.tilemap->GetTile({0, 2, 0})), "yes");
    EXPECT_EQ(board.Code(g.tilemap->GetTile({3, 0, 0})), "yes");
    EXPECT_EQ(board.Code(g.tilemap->GetTile({0, 0, 0})), "none");
    EXPECT_EQ(g.tilemap->tileCount(), 15);
    EXPECT_TRUE(g.rows[2][0].IsOn);
    EXPECT_FALSE(g.rows[0][0].IsOn);
    EXPECT_FALSE(g.cols[3].empty());
    ExpectEveryLineFollowsTheRule();
    // The file now holds what the board shows.
    engine::Texture2D saved(1, 1);
    ASSERT_TRUE(saved.LoadImage(ReadBytes(File())));
    EXPECT_EQ(Marks(saved), (std::vector<std::string>{"####.", ".....", "...#."}));
}

TEST_F(GameMarking, SolvingEveryCellChecksEveryClue) {
    const std::vector<std::string> pic = {".#.#.#", "######", "#....#", ".####.", "..##.."};
    board.Load(Picture(pic));
    Mark(pic);
    for (const auto& line : g.rows)
        for (const RowCol& c : line)
            EXPECT_TRUE(c.IsOn);
    for (const auto& line : g.cols)
        for (const RowCol& c : line)
            EXPECT_TRUE(c.IsOn);
    for (const auto& column : g.field)
        for (const PosPointXY& c : column)
            EXPECT_TRUE(c.HasOK);
}

TEST_F(GameMarking, TheDumpShowsTheMarks) {
    board.Load(Picture({"##", ".#"}));
    g.ResetField();
    g.SetTile({0, 1, 0}, TypeCheck::Yes);
    g.SetTile({0, 0, 0}, TypeCheck::Question);
    nlohmann::json entry;
    g.Report(entry);
    EXPECT_EQ(entry["marks"], (nlohmann::json{"#.", "?."}));
    EXPECT_EQ(entry["clues"], 4);
    EXPECT_EQ(entry["cluesOn"], 1);  // column 0
}

TEST_F(GameMarking, AFailingSaveIsLoggedAndPlayGoesOn) {
    board.Load(Picture({"#."}));
    g.ResetField();  // as the screen does when it opens
    engine::AtomicFile::SetFaultHook(
        [](engine::AtomicFile::Stage s) { return s == engine::AtomicFile::Stage::Open; });
    g.ClickTile({0, 0, 0});
    EXPECT_EQ(g.field[0][0].selectTypeCheck, TypeCheck::Yes);
    EXPECT_TRUE(g.rows[0][0].IsOn);
    EXPECT_EQ(env.log.ErrorsStartingWith("SaveLvl - ").size(), 1u);

    // Whatever a save throws stays inside the save: the mark is kept and the failure logged.
    engine::AtomicFile::SetFaultHook([](engine::AtomicFile::Stage) -> bool { throw 7; });
    EXPECT_NO_THROW(g.ClickTile({1, 0, 0}));
    EXPECT_EQ(g.field[1][0].selectTypeCheck, TypeCheck::Yes);
    EXPECT_FALSE(g.rows[0][0].IsOn);
    EXPECT_EQ(env.log.ErrorsStartingWith("Save - ").size(), 1u);
}

}  // namespace
