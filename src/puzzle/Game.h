#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/Tile.h"
#include "engine/Tilemap.h"
#include "engine/Transform.h"
#include "engine/Vector3Int.h"
#include "puzzle/ItemsStarted.h"
#include "puzzle/NumberText.h"
#include "puzzle/PosPointXY.h"
#include "puzzle/RowCol.h"
#include "puzzle/TypeCheck.h"

namespace puzzle {

// The puzzle screen. Its parts live in their own files: the model built from the level picture
// (GameModel.cpp) and the marking rules with the line check and the progress save (GameMarking.cpp).
//
// Board geometry: every tile map of the board shares one grid of one-unit cells, x to the right and y
// up. Cell (x, y) of the grid is pixel (x, y) of the picture (y from the bottom row); the column clues
// stand above the grid, the row clues left of it.
class Game : public engine::Behaviour {
    ENGINE_COMPONENT(Game)

public:
    // ---- model (GameModel.cpp) ----

    // Builds the grid from the level picture `tex` and restores the marks of its paint texture
    // `tex_paint` (opaque black: Yes); fills `cols` and `rows`, draws the frame tiles and creates every
    // clue number. Called once, before any other board operation; the caller stores the result in
    // `field`.
    std::vector<std::vector<PosPointXY>> GetField(const engine::Texture2D& tex,
                                                  const engine::Texture2D& tex_paint);

    // Creates a clue-number object from `fpref_back_num` under `tr`, at cell (x, y) of `tm`, showing
    // `num`. Returns its text; `go_sp` receives its check-mark object.
    NumberText* AddNumTile(engine::Transform* tr, engine::Tilemap* tm, int x, int y, int num,
                           engine::GameObject*& go_sp);

    std::vector<std::vector<PosPointXY>> field;  // field[x][y]
    std::vector<std::vector<RowCol>> cols;       // cols[x]: bottom run first
    std::vector<std::vector<RowCol>> rows;       // rows[y]: leftmost run first
    std::int32_t max_length_col = 0;
    std::int32_t max_length_row = 0;

    engine::Tilemap* TilemapBack = nullptr;              // frame under the grid
    engine::Tilemap* TilemapBack_Cols = nullptr;         // frame of the column clues, above the grid
    engine::Tilemap* TilemapBack_Rows = nullptr;         // frame of the row clues, left of the grid
    engine::Transform* ColsObj = nullptr;                // parent of the column clue numbers
    engine::Transform* RowsObj = nullptr;                // parent of the row clue numbers
    std::shared_ptr<engine::GameObject> fpref_back_num;  // the clue-number template

    std::shared_ptr<engine::Tile> tile_back_TL, tile_back_TC, tile_back_TR;
    std::shared_ptr<engine::Tile> tile_back_CL, tile_back_CC, tile_back_CR;
    std::shared_ptr<engine::Tile> tile_back_BL, tile_back_BC, tile_back_BR;
    std::shared_ptr<engine::Tile> tile_back_ONE_LR_T, tile_back_ONE_LR_C, tile_back_ONE_LR_B;
    std::shared_ptr<engine::Tile> tile_back_ONE_TB_L, tile_back_ONE_TB_C, tile_back_ONE_TB_R;
    std::shared_ptr<engine::Tile> tile_back_ONE_CC;

    // The frame tile of a cell from the edges of its 5-by-5 block that the cell lies on.
    const std::shared_ptr<engine::Tile>& FrameTile(bool left, bool right, bool top, bool bottom) const;

    // ---- marking (GameMarking.cpp) ----

    // The mark a click gives the cell: None -> Yes -> Question -> None. None for x = -1.
    TypeCheck GetNewTile(engine::Vector3Int pos) const;
    void ClickTile(engine::Vector3Int pos);
    // Sets the cell's mark, its tile, its paint pixel and its lines' check marks, then saves.
    // Nothing happens for x = -1 (no cell).
    void SetTile(engine::Vector3Int pos, TypeCheck tc_new);
    // Re-checks the clues of row y and column x and shows or hides their check marks.
    void UpdNum(int x, int y);
    // Re-applies every cell's mark.
    void ResetField();
    // Stores the paint texture as the level's progress file.
    void Save();

    engine::Tilemap* tilemap = nullptr;  // the marks layer
    std::shared_ptr<engine::Tile> tile_none, tile_question, tile_yes;

    std::shared_ptr<ItemsStarted> itSt;  // the level being played

    // For scene dumps: the board's marks, top row first ('#' Yes, '?' Question, '.' None), and how
    // many clues are checked off.
    void Report(nlohmann::json& entry) const override;

    int width() const { return static_cast<int>(field.size()); }
    int height() const { return field.empty() ? 0 : static_cast<int>(field.front().size()); }

private:
    // The paint texture of the level being played, or null.
    engine::Texture2D* PaintTexture() const;
    bool InGrid(engine::Vector3Int pos) const;
    void CheckLine(std::vector<RowCol>& clues, int length, bool isRow, int index);
};

}  // namespace puzzle
