/*
 * Draws small pictures as text, has PictureClues::FromTexture read them, and compares the clue
 * lists and cells it returns with ones worked out by hand. The expected values fix three
 * conventions: rows count from the bottom, column runs are read upwards, and a cell is filled only
 * by exact opaque black. Each test builds its own textures, so the order of the tests does not
 * matter.
 */
#include "puzzle/PictureClues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Texture2D.h"

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using puzzle::PictureClues;

namespace {

// Art rows as drawn (top row first), '#' opaque black, '.' opaque white.
Texture2D Draw(const std::vector<std::string>& art) {
    // The first row sets the width, so art needs at least one row and no row shorter than the
    // first.
    const int h = static_cast<int>(art.size()), w = static_cast<int>(art[0].size());
    Texture2D tex(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            tex.SetPixel(x, h - 1 - row, art[row][x] == '#' ? Color::black() : Color::white());
    return tex;
}

using Lines = std::vector<std::vector<int>>;

}  // namespace

TEST(PictureClues, RowsFromTheBottomAndColumnsFromTheLeftWithRunsInLineOrder) {
    const Texture2D tex = Draw({
        "#..#",  // y = 3
        ".###",  // y = 2
        "#.#.",  // y = 1
        "#.##",  // y = 0
    });
    const PictureClues c = PictureClues::FromTexture(tex);
    EXPECT_EQ(c.width, 4);
    EXPECT_EQ(c.height, 4);
    EXPECT_EQ(c.rows, (Lines{{1, 2}, {1, 1}, {3}, {1, 1}}));
    // Column 0 read upwards is #, #, ., # and gives {2, 1}; read downwards it would give {1, 2}.
    EXPECT_EQ(c.cols, (Lines{{2, 1}, {1}, {3}, {1, 2}}));
    EXPECT_EQ(c.cells[0 + 0 * 4], 1);  // bottom-left
    // Index 8 is x = 0, y = 2, a white cell. Counted from the top it would land on the black start
    // of "#.#.", so this line catches an upside-down picture, which the corner check above cannot.
    EXPECT_EQ(c.cells[0 + 2 * 4], 0);
}

TEST(PictureClues, EmptyFullAndLineEndRuns) {
    const PictureClues empty = PictureClues::FromTexture(Draw({"...", "..."}));
    EXPECT_EQ(empty.rows, (Lines{{}, {}}));
    EXPECT_EQ(empty.cols, (Lines{{}, {}, {}}));

    const PictureClues full = PictureClues::FromTexture(Draw({"###", "###"}));
    EXPECT_EQ(full.rows, (Lines{{3}, {3}}));
    EXPECT_EQ(full.cols, (Lines{{2}, {2}, {2}}));

    // Runs that touch the far end of their line are still counted.
    const PictureClues ends = PictureClues::FromTexture(Draw({"#.##", "...#"}));
    EXPECT_EQ(ends.rows, (Lines{{1}, {1, 2}}));
    EXPECT_EQ(ends.cols, (Lines{{1}, {}, {1}, {2}}));
}

TEST(PictureClues, OnlyOpaqueBlackIsFilled) {
    struct Case {
        Color32 pixel;
        bool filled;
    };
    const Case cases[] = {
        {{0, 0, 0, 255}, true},        {{1, 0, 0, 255}, false}, {{0, 0, 1, 255}, false},
        {{0, 0, 0, 254}, false},       {{0, 0, 0, 0}, false},   {{255, 255, 255, 255}, false},
        {{128, 128, 128, 255}, false},
    };
    for (const Case& c : cases) {
        Texture2D tex(1, 1);
        tex.SetPixel32(0, 0, c.pixel);
        const PictureClues clues = PictureClues::FromTexture(tex);
        EXPECT_EQ(clues.cells[0] == 1, c.filled)
            << int(c.pixel.r) << "," << int(c.pixel.g) << "," << int(c.pixel.b) << "," << int(c.pixel.a);
    }
    // A picture without an alpha channel is opaque, so its black is a filled cell.
    Texture2D rgb(1, 1, engine::TextureFormat::RGB24);
    // The alpha of 0 has nowhere to go in RGB24; the same colour with its alpha kept is unfilled
    // in the table above.
    rgb.SetPixel(0, 0, Color(0, 0, 0, 0));
    EXPECT_EQ(PictureClues::FromTexture(rgb).cells[0], 1);
}
