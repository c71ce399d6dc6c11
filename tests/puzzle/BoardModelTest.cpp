// The board model on its own: marks, runs, clearing, undo and redo (across a clear), the history a
// saved board brings back, and each line's status (done, open, contradicted).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/BoardModel.h"

using puzzle::BoardModel;
using puzzle::TypeCheck;
using Cell = BoardModel::Cell;
using Status = BoardModel::LineStatus;

namespace {

// A board from a picture drawn top row first ('#' a picture cell).
BoardModel Make(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    std::vector<bool> picture(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture[static_cast<std::size_t>(x + y * w)] =
                rows[static_cast<std::size_t>(h - 1 - y)][x] == '#';
    return BoardModel(w, h, picture);
}

// The marks, top row first ('#' Yes, 'x' Question, '.' None).
std::vector<std::string> Marks(const BoardModel& b) {
    std::vector<std::string> out;
    for (int y = b.height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < b.width(); ++x)
            row += b.At(x, y) == TypeCheck::Yes ? '#' : b.At(x, y) == TypeCheck::Question ? 'x' : '.';
        out.push_back(row);
    }
    return out;
}

// Sets a row from text ('#', 'x', '.'), outside the history.
void SetRow(BoardModel& b, int y, const std::string& marks) {
    for (int x = 0; x < static_cast<int>(marks.size()); ++x)
        b.Set({x, y}, marks[static_cast<std::size_t>(x)] == '#'   ? TypeCheck::Yes
                      : marks[static_cast<std::size_t>(x)] == 'x' ? TypeCheck::Question
                                                                  : TypeCheck::None);
}

const std::vector<std::string> kPicture = {"##.#.", ".....", "#####"};

TEST(BoardModel, CluesComeFromThePictureRuns) {
    const BoardModel b = Make(kPicture);
    EXPECT_EQ(b.RowClues(2), (std::vector<int>{2, 1}));
    EXPECT_EQ(b.RowClues(1), std::vector<int>{});
    EXPECT_EQ(b.RowClues(0), std::vector<int>{5});
    EXPECT_EQ(b.ColClues(0), (std::vector<int>{1, 1}));
    EXPECT_EQ(b.ColClues(2), std::vector<int>{1});
}

TEST(BoardModel, MarksAndRunsAreStepsAndOnlyChangesCount) {
    BoardModel b = Make(kPicture);
    EXPECT_EQ(b.Mark({0, 0}, TypeCheck::Yes).size(), 1u);
    EXPECT_TRUE(b.Mark({0, 0}, TypeCheck::Yes).empty()) << "the same mark again changes nothing";
    EXPECT_TRUE(b.Mark({5, 0}, TypeCheck::Yes).empty()) << "off the grid";
    EXPECT_TRUE(b.Mark({-1, 0}, TypeCheck::Yes).empty());
    EXPECT_EQ(b.undoCount(), 1u);

    // A run along a row or a column, either way round; a slanted run marks only its start.
    EXPECT_EQ(b.PaintRun({4, 0}, {0, 0}, TypeCheck::Yes).size(), 4u);
    EXPECT_EQ(b.PaintRun({1, 2}, {1, 0}, TypeCheck::Question).size(), 3u);
    EXPECT_EQ(b.PaintRun({3, 1}, {4, 2}, TypeCheck::Question).size(), 1u);
    EXPECT_EQ(Marks(b), (std::vector<std::string>{".x...", ".x.x.", "#x###"}));
    EXPECT_EQ(b.undoCount(), 4u);

    // A drag is one step however often it passes a cell, keeping what it found first.
    b.Begin();
    b.Mark({0, 2}, TypeCheck::Yes);
    b.Mark({0, 2}, TypeCheck::Question);
    b.Mark({2, 2}, TypeCheck::Question);
    b.End();
    EXPECT_EQ(b.undoCount(), 5u);
    b.Undo();
    EXPECT_EQ(Marks(b)[0], ".x...");
    b.Begin();
    b.End();
    EXPECT_EQ(b.undoCount(), 4u) << "an empty step is dropped";
}

TEST(BoardModel, UndoAndRedoWalkTheStepsAcrossAClear) {
    BoardModel b = Make(kPicture);
    b.Mark({0, 0}, TypeCheck::Yes);
    b.PaintRun({0, 2}, {2, 2}, TypeCheck::Question);
    const std::vector<std::string> before = Marks(b);
    EXPECT_EQ(b.Clear().size(), 4u);
    EXPECT_EQ(Marks(b), (std::vector<std::string>{".....", ".....", "....."}));
    EXPECT_TRUE(b.Clear().empty());
    EXPECT_EQ(b.undoCount(), 3u) << "clearing an empty board is no step";

    struct Move {
        bool undo;
        std::size_t changes;
        std::vector<std::string> marks;
    };
    const std::vector<Move> moves = {
        {true, 4, before},
        {true, 3, {".....", ".....", "#...."}},
        {true, 1, {".....", ".....", "....."}},
        {true, 0, {".....", ".....", "....."}},
        {false, 1, {".....", ".....", "#...."}},
        {false, 3, before},
        {false, 4, {".....", ".....", "....."}},
        {false, 0, {".....", ".....", "....."}},
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        const BoardModel::Step applied = moves[i].undo ? b.Undo() : b.Redo();
        EXPECT_EQ(applied.size(), moves[i].changes);
        for (const auto& c : applied)
            EXPECT_EQ(b.At(c.cell.x, c.cell.y), c.after) << "handed back as applied";
        EXPECT_EQ(Marks(b), moves[i].marks);
    }

    // A new step after an undo drops what could have been redone.
    b.Undo();
    b.Mark({4, 1}, TypeCheck::Yes);
    EXPECT_FALSE(b.CanRedo());
}

TEST(BoardModel, TheHistoryIsBoundedAndUndoWaitsForAnOpenStep) {
    BoardModel b = Make(kPicture);
    for (std::size_t k = 0; k < BoardModel::kMaxSteps + 10; ++k)
        b.Mark({0, 0}, k % 2 ? TypeCheck::None : TypeCheck::Yes);
    EXPECT_EQ(b.undoCount(), BoardModel::kMaxSteps);
    // Big steps count by their changes: clears of a 25x25 board keep the newest ones within bounds.
    BoardModel big(25, 25, std::vector<bool>(625, false));
    for (int k = 0; k < 100; ++k) {
        big.Begin();
        for (int y = 0; y < 25; ++y)
            big.PaintRun({0, y}, {24, y}, TypeCheck::Yes);
        big.End();
        big.Clear();
    }
    big.Mark({0, 0}, TypeCheck::Question);
    std::size_t changes = 0;
    for (const auto& step : big.steps())
        changes += step.size();
    EXPECT_LE(changes, BoardModel::kMaxChanges);
    EXPECT_GT(big.undoCount(), 70u);
    big.Undo();
    big.Undo();
    EXPECT_EQ(big.At(24, 24), TypeCheck::Yes) << "the newest steps are kept";
    b.Begin();
    EXPECT_FALSE(b.CanUndo());
    EXPECT_TRUE(b.Undo().empty());
    b.End();
    EXPECT_TRUE(b.CanUndo());
}

TEST(BoardModel, AHistoryIsTakenOnlyWhenItLeadsToTheMarks) {
    BoardModel b = Make(kPicture);
    b.Set({0, 0}, TypeCheck::Yes);
    const BoardModel::Step fill{{{0, 0}, TypeCheck::None, TypeCheck::Yes}};
    const BoardModel::Step cross{{{1, 0}, TypeCheck::None, TypeCheck::Question}};
    struct Case {
        const char* what;
        std::vector<BoardModel::Step> steps;
        std::size_t done;
        bool taken;
    };
    const Case cases[] = {
        {"applied step matches the marks", {fill}, 1, true},
        {"a step to redo starts from the marks", {fill, cross}, 1, true},
        {"an applied step the marks do not show", {fill, cross}, 2, false},
        {"more applied than kept", {fill}, 2, false},
        {"a cell off the grid", {{{{9, 0}, TypeCheck::None, TypeCheck::Yes}}}, 0, false},
        {"a mark that is no mark", {{{{1, 1}, TypeCheck::None, static_cast<TypeCheck>(7)}}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardModel copy = b;
        EXPECT_EQ(copy.SetHistory(c.steps, c.done), c.taken);
        EXPECT_EQ(copy.undoCount(), c.taken ? c.done : 0u);
        EXPECT_EQ(Marks(copy), Marks(b)) << "the marks never change";
    }
}

TEST(BoardModel, LineStatusTellsDoneOpenAndContradicted) {
    const BoardModel base = Make({"##.#."});  // clues 2 1
    struct Case {
        std::string marks;
        Status status;
    };
    const Case cases[] = {
        {".....", Status::Open},
        {"##.#.", Status::Done},
        {"##x#x", Status::Done},
        {"#....", Status::Open},
        {"x....", Status::Open},
        {"x.x..", Status::Contradicted},  // the 2 fits only at the end, leaving no room for the 1
        {"###..", Status::Contradicted},  // a run of 3 where the longest is 2
        {"#.#.#", Status::Contradicted},  // three runs for two clues
        {"xx.xx", Status::Contradicted},  // no room left for the 2
        {".#x#.", Status::Open},          // ".##.#" is impossible, but "##.#." fits
        {"##.##", Status::Contradicted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        BoardModel b = base;
        SetRow(b, 0, c.marks);
        EXPECT_EQ(b.RowStatus(0), c.status);
    }
    // A line without clues: any fill contradicts it, crosses never do.
    BoardModel empty = Make({"...", "###"});
    SetRow(empty, 1, "x.x");
    EXPECT_EQ(empty.RowStatus(1), Status::Done);
    SetRow(empty, 1, ".#.");
    EXPECT_EQ(empty.RowStatus(1), Status::Contradicted);
    EXPECT_EQ(empty.ColStatus(1), Status::Done) << "the clues judge the line, not the picture";
}

TEST(BoardModel, SolvedAndWrongFillsFollowThePicture) {
    BoardModel b = Make({"#.", ".#"});
    EXPECT_FALSE(b.Solved());
    b.Mark({0, 1}, TypeCheck::Yes);
    b.Mark({1, 0}, TypeCheck::Yes);
    b.Mark({1, 1}, TypeCheck::Question);
    EXPECT_TRUE(b.Solved()) << "a cross on an empty cell is right";
    b.Mark({0, 0}, TypeCheck::Yes);
    EXPECT_FALSE(b.Solved());
    EXPECT_EQ(b.WrongFills(), (std::vector<Cell>{{0, 0}}));
}

}  // namespace
