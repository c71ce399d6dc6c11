#include "puzzle/NonogramSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/LineSolver.h"
#include "puzzle/PuzzleSet.h"

using puzzle::LineSolver;
using puzzle::NonogramSolver;
using puzzle::PictureClues;
using puzzle::PuzzleSet;
using Outcome = NonogramSolver::Outcome;

namespace {

// Art rows as drawn, top row first.
PictureClues Clues(const std::vector<std::string>& art) {
    const int h = static_cast<int>(art.size()), w = static_cast<int>(art[0].size());
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            cells[x + (h - 1 - row) * w] = art[row][x] == '#';
    return PictureClues::FromCells(w, h, cells);
}

std::filesystem::path DataFile(const char* name) {
    return std::filesystem::path(TURNERY_SOURCE_DIR) / "tests" / "puzzle_lab" / "data" / name;
}

// The grid's own clues are the puzzle's: it really is a solution.
void ExpectSolves(const PictureClues& clues, const std::vector<std::uint8_t>& grid) {
    ASSERT_EQ(grid.size(), static_cast<std::size_t>(clues.width) * clues.height);
    const PictureClues back = PictureClues::FromCells(clues.width, clues.height, grid);
    EXPECT_EQ(back.rows, clues.rows);
    EXPECT_EQ(back.cols, clues.cols);
}

}  // namespace

// glpk's pbn examples, gecode's nonogram examples and sgt-pattern puzzles up to 40x40, each with its
// published (or the peer solver's) verdict: one solution or more, and whether line reasoning alone
// reaches it.
TEST(NonogramSolver, DecidesThePublicSetsAsPublished) {
    int multiple = 0, guess = 0, total = 0;
    for (const char* file : {"glpk-pbn.txt", "gecode-nonogram.txt", "sgt-pattern.txt"}) {
        std::string error;
        const auto set = PuzzleSet::Load(DataFile(file), &error);
        ASSERT_FALSE(set.empty()) << error;
        for (const auto& entry : set) {
            SCOPED_TRACE(std::string(file) + " " + entry.name);
            const auto result = NonogramSolver::Solve(entry.clues);
            ++total;
            EXPECT_EQ(result.outcome, entry.unique ? Outcome::Unique : Outcome::Multiple)
                << NonogramSolver::OutcomeName(result.outcome);
            EXPECT_EQ(result.lineSolvable, entry.lineSolvable);
            const auto lines = NonogramSolver::LineReasoning(entry.clues);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), LineSolver::Unknown) == 0, entry.lineSolvable);
            ExpectSolves(entry.clues, result.solution);
            if (!entry.unique) {
                ++multiple;
                ExpectSolves(entry.clues, result.other);
                EXPECT_NE(result.other, result.solution);
            }
            guess += !entry.lineSolvable;
        }
    }
    // The sets cover every kind of verdict.
    EXPECT_GT(multiple, 0);
    EXPECT_GT(guess, 5);
    EXPECT_GT(total, 100);
}

TEST(NonogramSolver, DecidesUniqueAndAmbiguousPictures) {
    struct Case {
        const char* name;
        std::vector<std::string> art;
        Outcome outcome;
        bool lineSolvable;
    };
    const std::vector<Case> cases = {
        {"heart", {".#.#.", "#####", "#####", ".###.", "..#.."}, Outcome::Unique, true},
        {"empty", {"....", "....", "...."}, Outcome::Unique, true},
        {"full", {"###", "###"}, Outcome::Unique, true},
        {"single cell", {"#"}, Outcome::Unique, true},
        {"one wide", {"#", ".", "#", "#"}, Outcome::Unique, true},
        {"2x2 diagonal", {"#.", ".#"}, Outcome::Multiple, false},
        // Line reasoning alone stalls here; only the search proves the second solution.
        {"two swaps", {"#.....", ".#....", "......", "......", "....#.", ".....#"}, Outcome::Multiple, false},
        // Needs a guess, but the guess that fails is refuted, so the picture is still unique.
        {"guess needed",
         {"#.#..#", "#.##..", ".#....", "...##.", "....##", "..#..#"},
         Outcome::Unique,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureClues clues = Clues(c.art);
        const auto result = NonogramSolver::Solve(clues);
        EXPECT_EQ(result.outcome, c.outcome) << NonogramSolver::OutcomeName(result.outcome);
        EXPECT_EQ(result.lineSolvable, c.lineSolvable);
        ASSERT_EQ(result.solution.size(), clues.cells.size());
        if (c.outcome == Outcome::Unique) {
            EXPECT_EQ(result.solution, clues.cells);
        }
        if (c.outcome == Outcome::Multiple) {
            EXPECT_NE(result.other, result.solution);
            ExpectSolves(clues, result.solution);
            ExpectSolves(clues, result.other);
        }
    }
}

TEST(NonogramSolver, ContradictoryCluesAndMismatchedSizes) {
    PictureClues bad;
    bad.width = 1;
    bad.height = 2;
    bad.rows = {{1}, {1}};
    bad.cols = {{1}};  // the column cannot hold two separate filled cells as one run of 1
    EXPECT_EQ(NonogramSolver::Solve(bad).outcome, Outcome::NoSolution);

    PictureClues mismatched = bad;
    mismatched.rows.pop_back();  // fewer row clues than rows
    EXPECT_EQ(NonogramSolver::Solve(mismatched).outcome, Outcome::NoSolution);

    // Three filled cells by the rows, two by the columns: line reasoning stalls without noticing, the
    // search finds that no grid fits.
    PictureClues counts;
    counts.width = 3;
    counts.height = 3;
    counts.rows = {{1}, {1}, {1}};
    counts.cols = {{1}, {1}, {}};
    EXPECT_FALSE(NonogramSolver::LineReasoning(counts).empty());
    const auto result = NonogramSolver::Solve(counts);
    EXPECT_EQ(result.outcome, Outcome::NoSolution);
    EXPECT_TRUE(result.solution.empty());
}

TEST(NonogramSolver, ARunOutBudgetIsUndecidedNotAVerdict) {
    // A picture line reasoning cannot finish, so the answer rests on the search.
    const PictureClues diagonal = Clues({"#.", ".#"});
    const auto none = NonogramSolver::Solve(diagonal, 0);
    EXPECT_EQ(none.outcome, Outcome::Undecided);
    EXPECT_TRUE(none.other.empty());

    std::string error;
    const auto hard = PuzzleSet::Load(DataFile("glpk-pbn.txt"), &error);
    ASSERT_FALSE(hard.empty()) << error;
    const auto dom = std::find_if(hard.begin(), hard.end(), [](const auto& e) { return e.name == "9-Dom"; });
    ASSERT_NE(dom, hard.end());
    const auto full = NonogramSolver::Solve(dom->clues);
    ASSERT_EQ(full.outcome, Outcome::Unique);
    ASSERT_GT(full.conflicts, 2);
    // Half the conflicts it takes: still open, and the same answer every time.
    for (int run = 0; run < 2; ++run) {
        const auto part = NonogramSolver::Solve(dom->clues, full.conflicts / 2);
        EXPECT_EQ(part.outcome, Outcome::Undecided);
        EXPECT_LE(part.conflicts, full.conflicts / 2 + 1);
    }
}

TEST(LineSolver, SettlesOverlapsAndRefusesImpossibleLines) {
    LineSolver solver;
    bool changed = false;
    constexpr auto U = LineSolver::Unknown, F = LineSolver::Filled, E = LineSolver::Empty;

    std::vector<std::uint8_t> line(5, U);
    ASSERT_TRUE(solver.Solve({3}, line, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(line, (std::vector<std::uint8_t>{U, U, F, U, U}));

    line = {U, U, U, U, F};  // a filled last cell pins the run of 2 to the end
    ASSERT_TRUE(solver.Solve({2}, line, changed));
    EXPECT_EQ(line, (std::vector<std::uint8_t>{E, E, E, F, F}));

    line = std::vector<std::uint8_t>(6, U);
    ASSERT_TRUE(solver.Solve({2, 2}, line, changed));
    EXPECT_EQ(line, (std::vector<std::uint8_t>{U, F, U, U, F, U}));

    line = {U, U, U};
    ASSERT_TRUE(solver.Solve({}, line, changed));
    EXPECT_EQ(line, (std::vector<std::uint8_t>{E, E, E}));

    line = {U, U, U, U};
    EXPECT_FALSE(solver.Solve({2, 2}, line, changed));  // needs 5 cells
    line = {F, E, F};
    EXPECT_FALSE(solver.Solve({3}, line, changed));
}

TEST(LineSolver, StartRangesFollowTheKnownCells) {
    LineSolver solver;
    constexpr auto U = LineSolver::Unknown, F = LineSolver::Filled, E = LineSolver::Empty;
    std::vector<int> first, last;
    ASSERT_TRUE(solver.StartRanges({2, 1}, std::vector<std::uint8_t>(6, U), first, last));
    EXPECT_EQ(first, (std::vector<int>{0, 3}));
    EXPECT_EQ(last, (std::vector<int>{2, 5}));

    // An empty first cell and a filled last one: the 1 sits at the end, the 2 starts at 1 or 2.
    ASSERT_TRUE(solver.StartRanges({2, 1}, {E, U, U, U, U, F}, first, last));
    EXPECT_EQ(first, (std::vector<int>{1, 5}));
    EXPECT_EQ(last, (std::vector<int>{2, 5}));

    EXPECT_FALSE(solver.StartRanges({2, 1}, {U, E, U, E, U, E}, first, last));
    EXPECT_EQ(first, (std::vector<int>{-1, -1}));
}
