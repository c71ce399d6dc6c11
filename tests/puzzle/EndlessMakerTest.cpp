/*
 * Generates puzzles from a size, a difficulty and a seed, then judges them independently: the
 * clues are derived again from the returned cells, and the solver and the difficulty rating work
 * from those clues. Fixed seeds keep the runs repeatable, which relies on equal arguments giving
 * equal cells. The last test looks at the float picture, before any cells are involved.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle/EndlessMaker.h"
#include "puzzle/LevelDifficulty.h"
#include "puzzle/NonogramSolver.h"
#include "puzzle/PictureClues.h"

namespace {

using puzzle::EndlessMaker;

TEST(EndlessMaker, EverySizeAndSeedGivesAFairPuzzleAndTheSameSeedTheSamePuzzle) {
    struct Case {
        int width, height, difficulty;
        std::uint64_t seed;
    };
    // The 4x30 case has both sides out of range and must come back as 5x25; the last seed needs
    // more than 32 bits.
    const Case cases[] = {{5, 5, 1, 0},    {5, 5, 5, 1},     {10, 10, 2, 2}, {10, 15, 3, 3},
                          {15, 15, 4, 44}, {20, 20, 5, 123}, {25, 25, 1, 7}, {25, 25, 3, 8},
                          {25, 25, 5, 9},  {25, 10, 2, 10},  {4, 30, 9, 11}, {25, 25, 4, 0xFFFFFFFFFFull}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " difficulty " << c.difficulty << " seed " << c.seed);
        const auto made = EndlessMaker::Make(c.width, c.height, c.difficulty, c.seed);
        // Sides and marks outside the range are brought into it.
        EXPECT_EQ(made.width, std::clamp(c.width, 5, 25));
        EXPECT_EQ(made.height, std::clamp(c.height, 5, 25));
        const auto clues = puzzle::PictureClues::FromCells(made.width, made.height, made.cells);
        const auto solved = puzzle::NonogramSolver::Solve(clues);
        EXPECT_EQ(solved.outcome, puzzle::NonogramSolver::Outcome::Unique);
        EXPECT_TRUE(solved.lineSolvable);
        EXPECT_EQ(solved.solution, made.cells);
        // The reported difficulty must equal the rating of the finished clues, so it may differ
        // from the one asked for.
        EXPECT_EQ(made.difficulty, puzzle::LevelDifficulty::Of(clues).mark);
        // A picture, not a blank or a full board.
        const auto filled = std::count(made.cells.begin(), made.cells.end(), 1);
        EXPECT_GT(filled, 0);
        EXPECT_LT(filled, static_cast<long>(made.cells.size()));
        EXPECT_EQ(EndlessMaker::Make(c.width, c.height, c.difficulty, c.seed).cells, made.cells);
    }
    EXPECT_NE(EndlessMaker::Make(15, 15, 3, 1).cells, EndlessMaker::Make(15, 15, 3, 2).cells);
}

TEST(EndlessMaker, TheAskedDifficultyIsMetOnMostLargeBoards) {
    int met = 0, tried = 0;
    for (int d = 1; d <= 5; ++d)
        for (std::uint64_t seed = 0; seed < 4; ++seed) {
            ++tried;
            met += EndlessMaker::Make(20, 20, d, seed).difficulty == d;
        }
    // Cross-multiplied to stay in integers: with 5 difficulties and 4 seeds, 20 are tried and at
    // least 15 must match.
    EXPECT_GE(met * 4, tried * 3) << met << " of " << tried;
}

TEST(EndlessMaker, PicturesAreMirroredLeftToRight) {
    // At width 12, column 0 pairs with 11 and 5 with 6, so six columns cover each row.
    const auto picture = EndlessMaker::Picture(12, 9, 3, 5);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_FLOAT_EQ(picture[static_cast<std::size_t>(x + y * 12)],
                            picture[static_cast<std::size_t>(11 - x + y * 12)]);
}

}  // namespace
