// The shipped level pictures are drawn from the ASCII art in tools/puzzle-levels; the two must agree,
// or an edit to one side would silently never reach the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "puzzle/PictureClues.h"

namespace fs = std::filesystem;

TEST(LevelSources, EveryShippedPictureMatchesItsArt) {
    const fs::path art = fs::path(TURNERY_SOURCE_DIR) / "tools" / "puzzle-levels" / "levels";
    const fs::path imgs = fs::path(TURNERY_SOURCE_DIR) / "assets" / "puzzle" / "Imgs";
    // Names are collected from both folders without extensions. Sets make the final comparison
    // independent of the order in which the directories are listed.
    std::set<std::string> pictures, sources;
    for (const auto& e : fs::directory_iterator(imgs))
        if (e.path().extension() == ".png")
            pictures.insert(e.path().stem().string());

    for (const auto& e : fs::directory_iterator(art)) {
        if (e.path().extension() != ".txt")
            continue;
        const std::string name = e.path().stem().string();
        sources.insert(name);
        SCOPED_TRACE(name);
        std::vector<std::string> rows;
        std::ifstream in(e.path());
        // Blank lines and lines starting with ';' are not part of the picture, so they must not
        // count towards its height.
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != ';')
                rows.push_back(line);
        // The width check below reads rows[0], so art with no rows has to stop here.
        ASSERT_FALSE(rows.empty());

        auto tex = engine::Texture2D::LoadPNGFile(imgs / (name + ".png"));
        ASSERT_TRUE(tex) << "no picture for this art";
        ASSERT_EQ(tex->width(), static_cast<int>(rows[0].size()));
        ASSERT_EQ(tex->height(), static_cast<int>(rows.size()));
        const auto clues = puzzle::PictureClues::FromTexture(*tex);
        // Art runs from the top row down while cells start at the bottom row, so the row is
        // flipped. With height 5, art row 0 is compared with cell row 4 and art row 4 with cell
        // row 0.
        for (int row = 0; row < tex->height(); ++row)
            for (int x = 0; x < tex->width(); ++x)
                ASSERT_EQ(clues.cells[x + (tex->height() - 1 - row) * tex->width()],
                          rows[row][x] == '#' ? 1 : 0)
                    << "art row " << row << ", column " << x;
    }
    // The loop starts from the art, so only this comparison catches a picture that has none.
    EXPECT_EQ(pictures, sources);
}
