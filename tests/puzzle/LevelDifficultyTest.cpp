#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Texture2D.h"
#include "puzzle/LevelDifficulty.h"
#include "puzzle/PictureClues.h"

namespace {

using puzzle::LevelDifficulty;

std::vector<std::uint8_t> Cells(const std::vector<std::string>& rowsFromTop) {
    const int h = static_cast<int>(rowsFromTop.size()), w = static_cast<int>(rowsFromTop[0].size());
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            cells[static_cast<std::size_t>(x + (h - 1 - y) * w)] =
                rowsFromTop[static_cast<std::size_t>(y)][x] == '#';
    return cells;
}

LevelDifficulty::Measure Shipped(const char* file) {
    const auto tex = engine::Texture2D::LoadPNGFile(std::filesystem::path(TURNERY_SOURCE_DIR) /
                                                    "assets/puzzle/Imgs" / file);
    EXPECT_TRUE(tex) << file;
    return tex ? LevelDifficulty::Of(puzzle::PictureClues::FromTexture(*tex)) : LevelDifficulty::Measure{};
}

TEST(LevelDifficulty, RoundsOfLineReasoningGiveTheMark) {
    // Full lines settle everything in the first round: the easiest level there is.
    const auto full = LevelDifficulty::OfCells(5, 5, Cells({"#####", "#####", "#####", "#####", "#####"}));
    EXPECT_EQ(full.rounds, 1);
    EXPECT_FLOAT_EQ(full.firstRound, 1.0f);
    EXPECT_EQ(full.mark, 1);
    // Two diagonal cells: line reasoning never starts (two solutions), so no mark.
    EXPECT_EQ(LevelDifficulty::OfCells(2, 2, Cells({"#.", ".#"})).mark, 0);
    // A level whose rows only open up after columns were worked: more rounds than the full board.
    const auto stepped = LevelDifficulty::OfCells(5, 5, Cells({"#....", "##...", "###..", "####.", "#.#.#"}));
    EXPECT_GT(stepped.rounds, 1);
    EXPECT_GE(stepped.mark, 1);
}

TEST(LevelDifficulty, MarksSpreadOverTheShippedLevelsAndFollowTheChain) {
    const auto heart = Shipped("01_heart.png"), lion = Shipped("48_lion.png"), mug = Shipped("06_mug.png");
    EXPECT_LT(heart.mark, lion.mark);
    EXPECT_LT(heart.rounds, lion.rounds);
    EXPECT_EQ(lion.mark, LevelDifficulty::kHardest);
    // The mark depends on the chain, not on the size: the 10x8 mug needs more than the 25x25 robot.
    EXPECT_GT(mug.mark, Shipped("47_robot.png").mark);
}

TEST(LevelDifficulty, ScoresFallOnMarksOneToFive) {
    EXPECT_EQ(LevelDifficulty::MarkFor(0.0f), 1);
    EXPECT_EQ(LevelDifficulty::MarkFor(1000.0f), 5);
    for (float s = 0; s < 30; s += 0.5f)
        EXPECT_LE(LevelDifficulty::MarkFor(s), LevelDifficulty::MarkFor(s + 0.5f));
}

}  // namespace
