/*
 * Builds the playing board from a picture texture and a paint texture. GetField reads the pixels
 * into a grid of cells and a board model, collects the runs of filled cells as clues, and lays
 * frame tiles and number objects around the grid. The order matters: the clues come from the
 * finished grid, and the longest clue lists then fix the size and position of the clue areas. The
 * edge helpers decide which sides of a cell close a block, FrameTile turns that into a tile, and
 * AddNumTile creates one number.
 */
#include "puzzle/Game.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/SpriteRenderer.h"
#include "puzzle/PictureClues.h"

namespace puzzle {

namespace {

// Sides on which a cell closes a block. Opposite sides can both be set, when a block is one cell
// wide or high.
struct Edges {
    bool left, right, top, bottom;
};

// Blocks of 5 by 5 cells, counted from the corner where each area meets the grid's top-left, so the
// block lines of the clue areas continue those of the grid.
Edges GridEdges(int x, int y, int W, int H) {
    // Columns count from the left and rows from the top, where y is H - 1. With H = 12, y = 11
    // gets a top edge and y = 7 a bottom edge; y = 6 starts the next block, and y = 1 and y = 0
    // form a short block that the y == 0 test closes.
    return {x % 5 == 0, (x + 1) % 5 == 0 || x == W - 1, (H - 1 - y) % 5 == 0, (H - y) % 5 == 0 || y == 0};
}

Edges ColumnClueEdges(int x, int s, int W, int maxCol) {
    // Slot 0 touches the grid's top and slots count upward. With maxCol = 7, slots 0 to 4 form a
    // block, and slots 5 and 6 a short one closed by the last-slot test.
    return {x % 5 == 0, (x + 1) % 5 == 0 || x == W - 1, (s + 1) % 5 == 0 || s == maxCol - 1, s % 5 == 0};
}

Edges RowClueEdges(int s, int y, int H, int maxRow) {
    // Blocks count from the grid leftward, so the short block lies at the far left. With maxRow =
    // 7, slots 0 and 1 make the short block and slots 2 to 6 the full one beside the grid.
    return {(maxRow - s) % 5 == 0 || s == 0, (maxRow - 1 - s) % 5 == 0, (H - 1 - y) % 5 == 0,
            (H - y) % 5 == 0 || y == 0};
}

// The runs of filled cells along one line, `filled(l)` telling whether cell l is filled and `at(l)`
// giving its address.
template <class Filled, class At>
std::vector<RowCol> Runs(int length, Filled filled, At at) {
    std::vector<RowCol> clues;
    int count = 0;
    std::vector<Point> points;
    for (int l = 0; l < length; ++l) {
        const bool painted = filled(l);
        if (painted) {
            points.push_back(at(l));
            ++count;
        }
        // A run ends at the first unfilled cell or at the end of the line; without the second case
        // a run touching the end would be lost. Cells 0, 1 and 3 filled in a line of 4 give the
        // clues 2 and 1. A line with nothing filled gives an empty list, not a clue of 0.
        if ((!painted || l == length - 1) && count != 0) {
            RowCol clue;
            clue.num = count;
            clue.IsOn = false;
            clue.points = std::move(points);
            clues.push_back(std::move(clue));
            // The vector was moved from above, so it gets a known empty state before the next run
            // uses it.
            points = {};
            count = 0;
        }
    }
    return clues;
}

void Put(engine::Tilemap* tm, engine::Vector3Int cell, const std::shared_ptr<engine::Tile>& tile) {
    if (tm)
        tm->SetTile(cell, tile);
}

}  // namespace

// Left and right pick the group of tiles, top and bottom the tile within it; the sixteen
// combinations have a tile member each. The result refers to a member, so it is valid as long as
// this Game is.
const std::shared_ptr<engine::Tile>& Game::FrameTile(bool left, bool right, bool top, bool bottom) const {
    const bool one = top && bottom;
    if (left && right) {
        if (one)
            return tile_back_ONE_CC;
        return top ? tile_back_ONE_LR_T : bottom ? tile_back_ONE_LR_B : tile_back_ONE_LR_C;
    }
    if (left)
        return one ? tile_back_ONE_TB_L : top ? tile_back_TL : bottom ? tile_back_BL : tile_back_CL;
    if (right)
        return one ? tile_back_ONE_TB_R : top ? tile_back_TR : bottom ? tile_back_BR : tile_back_CR;
    return one ? tile_back_ONE_TB_C : top ? tile_back_TC : bottom ? tile_back_BC : tile_back_CC;
}

// The result is indexed [x][y], while the pixels are stored row by row. Besides returning the
// grid, this replaces board_, sets the longest clue counts and appends to rows and cols.
std::vector<std::vector<PosPointXY>> Game::GetField(const engine::Texture2D& tex,
                                                    const engine::Texture2D& tex_paint) {
    const int W = tex.width();
    const int H = tex.height();
    const std::vector<engine::Color> pic = tex.GetPixels();
    // The marks are read with the picture's width, so they are only usable at the picture's size; a
    // paint texture of another size restores no marks.
    std::vector<engine::Color> paint;
    if (tex_paint.width() == W && tex_paint.height() == H) {
        paint = tex_paint.GetPixels();
    } else {
        engine::Debug::LogError("GetField - the paint texture is " + std::to_string(tex_paint.width()) + "x" +
                                std::to_string(tex_paint.height()) + " but the picture is " +
                                std::to_string(W) + "x" + std::to_string(H) + "; no marks restored");
    }
    // With W = 10, cell (3, 2) is pixel 23.
    auto index = [W](int x, int y) { return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * W; };

    std::vector<std::vector<PosPointXY>> grid;
    grid.reserve(static_cast<std::size_t>(W));
    for (int x = 0; x < W; ++x) {
        std::vector<PosPointXY> column;
        column.reserve(static_cast<std::size_t>(H));
        for (int y = 0; y < H; ++y) {
            PosPointXY cell;
            cell.x = x;
            cell.y = y;
            cell.HasOK = false;
            cell.IsPaint = PictureClues::IsFilled(pic[index(x, y)]);
            // The paint texture can restore fills but no crosses; Awake takes those from the marks
            // file afterwards.
            cell.selectTypeCheck = !paint.empty() && PictureClues::IsFilled(paint[index(x, y)])
                                       ? TypeCheck::Yes
                                       : TypeCheck::None;
            column.push_back(cell);
            const Edges e = GridEdges(x, y, W, H);
            Put(TilemapBack, {x, y, 0}, FrameTile(e.left, e.right, e.top, e.bottom));
        }
        grid.push_back(std::move(column));
    }

    // The board model holds the same cells and marks; the screen draws from it from now on.
    std::vector<bool> picture(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            picture[index(x, y)] = grid[x][y].IsPaint;
    board_ = BoardModel(W, H, std::move(picture));
    // The marks must follow the assignment above, which replaces the whole model.
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            board_.Set({x, y}, grid[x][y].selectTypeCheck);

    max_length_row = 0;
    max_length_col = 0;

    for (int x = 0; x < W; ++x) {
        // The scan starts at y = 0, so a column's first clue is its bottom run, which belongs in
        // slot 0 next to the grid.
        std::vector<RowCol> clues = Runs(
            H, [&](int y) { return grid[x][y].IsPaint; }, [x](int y) { return Point(x, y); });
        max_length_col = std::max(max_length_col, static_cast<std::int32_t>(clues.size()));
        cols.push_back(std::move(clues));
    }
    for (int y = 0; y < H; ++y) {
        std::vector<RowCol> clues = Runs(
            W, [&](int x) { return grid[x][y].IsPaint; }, [y](int x) { return Point(x, y); });
        max_length_row = std::max(max_length_row, static_cast<std::int32_t>(clues.size()));
        rows.push_back(std::move(clues));
    }

    // The column area stands on top of the grid and the row area ends at x = 0. If the longest row
    // list has 4 clues, the row area starts at x = -4. Both counts must therefore be final here.
    const engine::Vector3 colsAt{0.0f, static_cast<float>(H), 0.0f};
    const engine::Vector3 rowsAt{static_cast<float>(-max_length_row), 0.0f, 0.0f};
    if (TilemapBack_Cols)
        TilemapBack_Cols->transform()->localPosition = colsAt;
    if (ColsObj)
        ColsObj->localPosition = colsAt;
    if (TilemapBack_Rows)
        TilemapBack_Rows->transform()->localPosition = rowsAt;
    if (RowsObj)
        RowsObj->localPosition = rowsAt;

    // The first W columns and H rows of the clue lists are this picture's (the lists start empty).
    const std::size_t colBase = cols.size() - static_cast<std::size_t>(W);
    const std::size_t rowBase = rows.size() - static_cast<std::size_t>(H);

    for (int x = 0; x < W; ++x) {
        std::vector<RowCol>& clues = cols[colBase + static_cast<std::size_t>(x)];
        // Frames fill the slots up to the longest list, so the area stays a full rectangle;
        // shorter lists leave the outer slots without a number.
        for (int s = 0; s < max_length_col; ++s) {
            const Edges e = ColumnClueEdges(x, s, W, max_length_col);
            Put(TilemapBack_Cols, {x, s, 0}, FrameTile(e.left, e.right, e.top, e.bottom));
            if (s < static_cast<int>(clues.size())) {
                RowCol& clue = clues[static_cast<std::size_t>(s)];
                engine::GameObject* ok = nullptr;
                clue.text_num = AddNumTile(ColsObj, TilemapBack_Cols, x, s, clue.num, ok);
                clue.ImgOK = ok;
            }
        }
    }

    for (int y = 0; y < H; ++y) {
        std::vector<RowCol>& clues = rows[rowBase + static_cast<std::size_t>(y)];
        const int n = static_cast<int>(clues.size());
        for (int s = 0; s < max_length_row; ++s) {
            const Edges e = RowClueEdges(s, y, H, max_length_row);
            Put(TilemapBack_Rows, {s, y, 0}, FrameTile(e.left, e.right, e.top, e.bottom));
            if (s < n) {
                RowCol& clue = clues[static_cast<std::size_t>(s)];
                engine::GameObject* ok = nullptr;
                // Here s is the clue's index, and the shift pushes the numbers against the grid.
                // With 4 slots and 2 clues they land in slots 2 and 3.
                clue.text_num =
                    AddNumTile(RowsObj, TilemapBack_Rows, s + max_length_row - n, y, clue.num, ok);
                clue.ImgOK = ok;
            }
        }
    }
    return grid;
}

// Returns the number's text and hands back through go_sp the object holding its sprite. Either can
// be null without the other, and both are null when there is no prefab or it could not be
// instantiated, so users of a clue must test them.
NumberText* Game::AddNumTile(engine::Transform* tr, engine::Tilemap* tm, int x, int y, int num,
                             engine::GameObject*& go_sp) {
    go_sp = nullptr;
    if (!fpref_back_num)
        return nullptr;
    engine::GameObject* go = engine::Instantiate(*fpref_back_num, tr);
    if (!go)
        return nullptr;
    go->set_name(go->name() + "_" + std::to_string(x) + "_" + std::to_string(y));
    go->transform()->localPosition =
        tm ? tm->CellToLocal({x, y, 0}) : engine::Tilemap::CellToLocal({x, y, 0});
    NumberText* text = go->GetComponentInChildren<NumberText>(true);
    if (auto* sprite = go->GetComponentInChildren<engine::SpriteRenderer>(true))
        go_sp = sprite->gameObject();
    if (text)
        text->set_text(std::to_string(num));
    return text;
}

}  // namespace puzzle
