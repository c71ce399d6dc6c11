// The puzzle model built from a level picture: cells, clues, restored marks, the frame tiles of the
// three board areas and the placement of the clue numbers.
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardFixture.h"
#include "engine/Resources.h"
#include "puzzle/PictureClues.h"

using namespace puzzle;
using namespace puzzle_test;
using Lines = std::vector<std::vector<int>>;

namespace {

Lines Nums(const std::vector<std::vector<RowCol>>& lines) {
    Lines out;
    for (const auto& line : lines) {
        out.emplace_back();
        for (const RowCol& c : line)
            out.back().push_back(c.num);
    }
    return out;
}

class GameModel : public ::testing::Test {
protected:
    PuzzleEnv env;
    Board board;
    Game& g = *board.game;
};

TEST_F(GameModel, CluesAreTheRunsOfExactlyOpaqueBlackPixels) {
    struct Case {
        const char* what;
        std::vector<std::string> picture;  // top row first
        Lines rows;                        // bottom row first
        Lines cols;
    };
    const std::vector<Case> cases = {
        {"no black pixel", {"...", "..."}, {{}, {}}, {{}, {}, {}}},
        {"runs reaching the line's end", {"..#", ".##"}, {{2}, {1}}, {{}, {1}, {2}}},
        {"a full line", {"####", "#..."}, {{1}, {4}}, {{2}, {1}, {1}, {1}}},
        {"two runs in a row and a column",
         {"#.##", "....", "#.##", "#..."},
         {{1}, {1, 2}, {}, {1, 2}},
         {{2, 1}, {}, {1, 1}, {1, 1}}},
        {"near-black, see-through and grey are not filled", {"#nt", "g#."}, {{1}, {1}}, {{1}, {1}, {}}},
        {"one pixel", {"#"}, {{1}}, {{1}}},
    };
    for (const Case& c : cases) {
        Board b;
        b.Load(Picture(c.picture));
        EXPECT_EQ(Nums(b.game->rows), c.rows) << c.what;
        EXPECT_EQ(Nums(b.game->cols), c.cols) << c.what;
        // The clue extraction used by the level checker agrees with the model.
        PictureClues clues = PictureClues::FromTexture(*Picture(c.picture));
        EXPECT_EQ(Nums(b.game->rows), clues.rows) << c.what;
        EXPECT_EQ(Nums(b.game->cols), clues.cols) << c.what;
        size_t maxRow = 0, maxCol = 0;
        for (const auto& r : c.rows)
            maxRow = std::max(maxRow, r.size());
        for (const auto& col : c.cols)
            maxCol = std::max(maxCol, col.size());
        EXPECT_EQ(b.game->max_length_row, static_cast<int>(maxRow)) << c.what;
        EXPECT_EQ(b.game->max_length_col, static_cast<int>(maxCol)) << c.what;
        for (const auto& line : b.game->rows)
            for (const RowCol& clue : line)
                EXPECT_FALSE(clue.IsOn) << c.what;
    }
}

TEST_F(GameModel, EveryShippedLevelHasTheCluesTheCheckerVerified) {
    const std::filesystem::path imgs = std::filesystem::path(TURNERY_SOURCE_DIR) / "assets/puzzle";
    engine::Resources::SetRoot(imgs);
    auto levels = engine::Resources::LoadAll<engine::Sprite>("Imgs");
    ASSERT_FALSE(levels.empty());
    for (const auto& sp : levels) {
        Game& game = *engine::GameObject::Create("Game")->AddComponent<Game>();
        game.field = game.GetField(*sp->texture(), *White(sp->texture()->width(), sp->texture()->height()));
        PictureClues clues = PictureClues::FromTexture(*sp->texture());
        EXPECT_EQ(Nums(game.rows), clues.rows) << sp->name;
        EXPECT_EQ(Nums(game.cols), clues.cols) << sp->name;
    }
}

TEST_F(GameModel, CellsAndRunPointsFollowThePicture) {
    board.Load(Picture({"###", "#.#"}));
    ASSERT_EQ(g.width(), 3);
    ASSERT_EQ(g.height(), 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            const PosPointXY& c = g.field[x][y];
            EXPECT_EQ(c.x, x);
            EXPECT_EQ(c.y, y);
            EXPECT_EQ(c.IsPaint, !(x == 1 && y == 0));
            EXPECT_FALSE(c.HasOK);
            EXPECT_EQ(c.selectTypeCheck, TypeCheck::None);
        }
    // The full top row: one clue holding every cell of the line, in order.
    ASSERT_EQ(g.rows[1].size(), 1u);
    EXPECT_EQ(g.rows[1][0].points, (std::vector<Point>{{0, 1}, {1, 1}, {2, 1}}));
    ASSERT_EQ(g.rows[0].size(), 2u);
    EXPECT_EQ(g.rows[0][1].points, (std::vector<Point>{{2, 0}}));
    ASSERT_EQ(g.cols[0].size(), 1u);
    EXPECT_EQ(g.cols[0][0].points, (std::vector<Point>{{0, 0}, {0, 1}}));
    EXPECT_EQ(g.cols[1][0].points, (std::vector<Point>{{1, 1}}));
}

TEST_F(GameModel, SavedMarksAreRestoredWrongOnesToo) {
    // Paint: a right mark at (0,1), a wrong one at (1,0), near-black and see-through pixels ignored.
    board.Load(Picture({"#.", ".."}), Picture({"#n", "t#"}));
    EXPECT_EQ(g.field[0][1].selectTypeCheck, TypeCheck::Yes);
    EXPECT_EQ(g.field[1][0].selectTypeCheck, TypeCheck::Yes);
    EXPECT_EQ(g.field[1][1].selectTypeCheck, TypeCheck::None);
    EXPECT_EQ(g.field[0][0].selectTypeCheck, TypeCheck::None);
}

TEST_F(GameModel, APaintTextureOfAnotherSizeRestoresNothing) {
    board.Load(Picture({"#.", ".#"}), Picture({"###", "###", "###"}));
    for (const auto& column : g.field)
        for (const PosPointXY& c : column)
            EXPECT_EQ(c.selectTypeCheck, TypeCheck::None);
    EXPECT_EQ(env.log.ErrorsStartingWith("GetField - ").size(), 1u);
}

TEST_F(GameModel, GridFrameTilesFollowTheFiveByFiveBlocks) {
    // 7 by 6: columns 0-4 and 5-6; rows 5-1 a full block, row 0 a block one cell tall.
    board.Load(Picture(std::vector<std::string>(6, ".......")));
    using Row = std::vector<std::string>;
    const std::vector<Row> expected = {
        {"TL", "TC", "TC", "TC", "TR", "TL", "TR"},
        {"CL", "CC", "CC", "CC", "CR", "CL", "CR"},
        {"CL", "CC", "CC", "CC", "CR", "CL", "CR"},
        {"CL", "CC", "CC", "CC", "CR", "CL", "CR"},
        {"BL", "BC", "BC", "BC", "BR", "BL", "BR"},
        {"ONE_TB_L", "ONE_TB_C", "ONE_TB_C", "ONE_TB_C", "ONE_TB_R", "ONE_TB_L", "ONE_TB_R"},
    };
    EXPECT_EQ(board.Codes(*g.TilemapBack, 0, 7, 0, 6), expected);
    EXPECT_EQ(g.TilemapBack->tileCount(), 42);
    // No clue: the clue areas stay empty.
    EXPECT_EQ(g.TilemapBack_Cols->tileCount(), 0);
    EXPECT_EQ(g.TilemapBack_Rows->tileCount(), 0);
    EXPECT_EQ(g.ColsObj->childCount(), 0);
    EXPECT_EQ(g.RowsObj->childCount(), 0);
}

TEST_F(GameModel, OnePixelWidePicturesUseTheOneCellWideTiles) {
    struct Case {
        int height;
        std::vector<std::string> column;  // top first
    };
    const std::vector<Case> cases = {
        {1, {"ONE_CC"}},
        {2, {"ONE_LR_T", "ONE_LR_B"}},
        {6, {"ONE_LR_T", "ONE_LR_C", "ONE_LR_C", "ONE_LR_C", "ONE_LR_B", "ONE_CC"}},
        {7, {"ONE_LR_T", "ONE_LR_C", "ONE_LR_C", "ONE_LR_C", "ONE_LR_B", "ONE_LR_T", "ONE_LR_B"}},
        {11,
         {"ONE_LR_T", "ONE_LR_C", "ONE_LR_C", "ONE_LR_C", "ONE_LR_B", "ONE_LR_T", "ONE_LR_C", "ONE_LR_C",
          "ONE_LR_C", "ONE_LR_B", "ONE_CC"}},
    };
    for (const Case& c : cases) {
        Board b;
        b.Load(Picture(std::vector<std::string>(static_cast<size_t>(c.height), ".")));
        std::vector<std::string> got;
        for (const auto& row : b.Codes(*b.game->TilemapBack, 0, 1, 0, c.height))
            got.push_back(row[0]);
        EXPECT_EQ(got, c.column) << "height " << c.height;
    }
}

TEST_F(GameModel, ClueAreasContinueTheGridsBlocksOutward) {
    // 7 wide, 3 tall. Column 0 has runs 1 (bottom) and 1 (top) -> two column-clue slots. The bottom
    // row alternates to give 4 row clues.
    board.Load(Picture({"#......", ".......", "#.#.#.#"}));
    ASSERT_EQ(g.max_length_col, 2);
    ASSERT_EQ(g.max_length_row, 4);
    using Row = std::vector<std::string>;
    // Column clues: slot 0 next to the grid is the bottom edge of its block, slot 1 the last (top) one.
    EXPECT_EQ(board.Codes(*g.TilemapBack_Cols, 0, 7, 0, 2),
              (std::vector<Row>{{"TL", "TC", "TC", "TC", "TR", "TL", "TR"},
                                {"BL", "BC", "BC", "BC", "BR", "BL", "BR"}}));
    // Row clues: 4 slots, one block ending at the grid; the rows are blocked as the grid's.
    EXPECT_EQ(
        board.Codes(*g.TilemapBack_Rows, 0, 4, 0, 3),
        (std::vector<Row>{{"TL", "TC", "TC", "TR"}, {"CL", "CC", "CC", "CR"}, {"BL", "BC", "BC", "BR"}}));
}

TEST_F(GameModel, LongRowClueAreasAreBlockedFromTheGrid) {
    // 13 wide: 7 runs in the row, so the row-clue area is 7 slots: a full block next to the grid
    // (slots 2-6) and a short one of 2 slots at the outer end.
    board.Load(Picture({"#.#.#.#.#.#.#"}));
    ASSERT_EQ(g.max_length_row, 7);
    using Row = std::vector<std::string>;
    EXPECT_EQ(board.Codes(*g.TilemapBack_Rows, 0, 7, 0, 1),
              (std::vector<Row>{
                  {"ONE_TB_L", "ONE_TB_R", "ONE_TB_L", "ONE_TB_C", "ONE_TB_C", "ONE_TB_C", "ONE_TB_R"}}));
    // Column clues: one slot for every column, with a number or not: a block one cell tall.
    EXPECT_EQ(
        board.Codes(*g.TilemapBack_Cols, 0, 13, 0, 1),
        (std::vector<Row>{{"ONE_TB_L", "ONE_TB_C", "ONE_TB_C", "ONE_TB_C", "ONE_TB_R", "ONE_TB_L", "ONE_TB_C",
                           "ONE_TB_C", "ONE_TB_C", "ONE_TB_R", "ONE_TB_L", "ONE_TB_C", "ONE_TB_R"}}));
    EXPECT_EQ(g.ColsObj->childCount(), 7);
}

TEST_F(GameModel, ClueNumbersStandInTheirSlots) {
    // Column 0: runs 2 (bottom) and 3 (top). Row 0: one run, right-aligned next to the grid.
    board.Load(Picture({"#..", "#..", "#..", "...", "#.#", "#.."}));
    ASSERT_EQ(g.max_length_col, 2);
    ASSERT_EQ(g.max_length_row, 2);
    EXPECT_EQ(g.ColsObj->localPosition, (engine::Vector3{0.0f, 6.0f, 0.0f}));
    EXPECT_EQ(g.TilemapBack_Cols->transform()->localPosition, (engine::Vector3{0.0f, 6.0f, 0.0f}));
    EXPECT_EQ(g.RowsObj->localPosition, (engine::Vector3{-2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(g.TilemapBack_Rows->transform()->localPosition, (engine::Vector3{-2.0f, 0.0f, 0.0f}));

    auto expectClue = [&](const RowCol& clue, engine::Transform* parent, const std::string& name, float x,
                          float y, const std::string& text) {
        ASSERT_TRUE(clue.text_num) << name;
        ASSERT_TRUE(clue.ImgOK) << name;
        engine::GameObject* obj = clue.ImgOK->parent();
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->name(), name);
        EXPECT_EQ(obj->transform()->parent(), parent) << name;
        EXPECT_EQ(obj->transform()->localPosition, (engine::Vector3{x, y, 0.0f})) << name;
        EXPECT_EQ(clue.text_num->text(), text) << name;
        EXPECT_TRUE(clue.text_num->gameObject()->transform()->IsChildOf(obj->transform())) << name;
    };
    ASSERT_EQ(g.cols[0].size(), 2u);
    expectClue(g.cols[0][0], g.ColsObj, "back_num(Clone)_0_0", 0.0f, 0.0f, "2");
    expectClue(g.cols[0][1], g.ColsObj, "back_num(Clone)_0_1", 0.0f, 1.0f, "3");
    // Row 1 ("#.#") has two clues: slots 0 and 1. Row 0 ("#..") has one: slot 1, next to the grid.
    expectClue(g.rows[1][0], g.RowsObj, "back_num(Clone)_0_1", 0.0f, 1.0f, "1");
    expectClue(g.rows[1][1], g.RowsObj, "back_num(Clone)_1_1", 1.0f, 1.0f, "1");
    expectClue(g.rows[0][0], g.RowsObj, "back_num(Clone)_1_0", 1.0f, 0.0f, "1");
    // Every slot of both areas has a frame tile; numbers only where a clue is.
    EXPECT_EQ(g.TilemapBack_Cols->tileCount(), 3 * 2);
    EXPECT_EQ(g.TilemapBack_Rows->tileCount(), 2 * 6);
    EXPECT_EQ(g.ColsObj->childCount(), 3);  // 2 + 0 + 1
    EXPECT_EQ(g.RowsObj->childCount(), 6);  // rows from the bottom: 1, 2, 0, 1, 1, 1
}

}  // namespace
