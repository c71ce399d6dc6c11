#include "puzzle/NonogramSolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/LineSolver.h"

using puzzle::LineSolver;
using puzzle::NonogramSolver;
using puzzle::PictureClues;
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

}  // namespace

TEST(NonogramSolver, DecidesUniqueAndAmbiguousPictures) {
    struct Case {
        const char* name;
        std::vector<std::string> art;
        Outcome outcome;
    };
    const std::vector<Case> cases = {
        {"heart", {".#.#.", "#####", "#####", ".###.", "..#.."}, Outcome::Unique},
        {"empty", {"....", "....", "...."}, Outcome::Unique},
        {"full", {"###", "###"}, Outcome::Unique},
        {"single cell", {"#"}, Outcome::Unique},
        {"one wide", {"#", ".", "#", "#"}, Outcome::Unique},
        {"2x2 diagonal", {"#.", ".#"}, Outcome::Multiple},
        // Line reasoning alone stalls here; only the search proves the second solution.
        {"two swaps", {"#.....", ".#....", "......", "......", "....#.", ".....#"}, Outcome::Multiple},
        // Needs a guess, but the guess that fails is refuted, so the picture is still unique.
        {"guess needed", {"#.#..#", "#.##..", ".#....", "...##.", "....##", "..#..#"}, Outcome::Unique},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureClues clues = Clues(c.art);
        const auto result = NonogramSolver::Solve(clues);
        EXPECT_EQ(result.outcome, c.outcome) << NonogramSolver::OutcomeName(result.outcome);
        ASSERT_EQ(result.solution.size(), clues.cells.size());
        if (c.outcome == Outcome::Unique) {
            EXPECT_EQ(result.solution, clues.cells);
        }
        if (c.outcome == Outcome::Multiple) {
            EXPECT_NE(result.other, result.solution);
            // Both answers really satisfy the clues.
            for (const auto* grid : {&result.solution, &result.other}) {
                const PictureClues back = PictureClues::FromCells(clues.width, clues.height, *grid);
                EXPECT_EQ(back.rows, clues.rows);
                EXPECT_EQ(back.cols, clues.cols);
            }
        }
    }
}

TEST(NonogramSolver, ContradictoryCluesAndSearchBudget) {
    PictureClues bad;
    bad.width = 1;
    bad.height = 2;
    bad.rows = {{1}, {1}};
    bad.cols = {{1}};  // the column cannot hold two separate filled cells as one run of 1
    EXPECT_EQ(NonogramSolver::Solve(bad).outcome, Outcome::NoSolution);

    PictureClues mismatched = bad;
    mismatched.rows.pop_back();  // fewer row clues than rows
    EXPECT_EQ(NonogramSolver::Solve(mismatched).outcome, Outcome::NoSolution);

    // A search that runs out of guesses says so instead of claiming an answer.
    const PictureClues diagonal = Clues({"#.", ".#"});
    EXPECT_EQ(NonogramSolver::Solve(diagonal, 1).outcome, Outcome::GaveUp);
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
