/*
 * Applies a mark to a grid cell and brings everything that depends on it into step. A click moves
 * the cell to its next mark, and SetTile then updates the tile, the cell in field, the paint
 * texture, the clue flags of that row and column, and the save. The clue check reads each cell's
 * HasOK, so the cell has to be updated before its clues.
 */
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "puzzle/Game.h"
#include "puzzle/SaveGameXML.h"

namespace puzzle {

// The pointer is borrowed from the level's sprite; null stands for no level or no sprite, and
// SetTile and Save both test for it.
engine::Texture2D* Game::PaintTexture() const {
    if (!itSt || !itSt->sp_mainMenu)
        return nullptr;
    return itSt->sp_mainMenu->texture().get();
}

bool Game::InGrid(engine::Vector3Int pos) const {
    return pos.x >= 0 && pos.x < width() && pos.y >= 0 && pos.y < height();
}

TypeCheck Game::GetNewTile(engine::Vector3Int pos) const {
    if (pos.x == -1 || !InGrid(pos))
        return TypeCheck::None;
    switch (field[static_cast<std::size_t>(pos.x)][static_cast<std::size_t>(pos.y)].selectTypeCheck) {
        case TypeCheck::None:
            return TypeCheck::Yes;
        case TypeCheck::Yes:
            return TypeCheck::Question;
        case TypeCheck::Question:
        default:
            return TypeCheck::None;
    }
}

void Game::ClickTile(engine::Vector3Int pos) {
    if (pos.x == -1)
        return;
    SetTile(pos, GetNewTile(pos));
}

void Game::SetTile(engine::Vector3Int pos, TypeCheck tc_new) {
    // x = -1 is "no cell"; callers never pass other positions outside the grid, and such a position
    // is ignored the same way rather than read past the grid.
    if (pos.x == -1 || !InGrid(pos))
        return;
    if (tilemap)
        tilemap->SetTile(pos, tc_new == TypeCheck::Yes        ? tile_yes
                              : tc_new == TypeCheck::Question ? tile_question
                                                              : tile_none);
    PosPointXY& cell = field[static_cast<std::size_t>(pos.x)][static_cast<std::size_t>(pos.y)];
    cell.selectTypeCheck = tc_new;
    // HasOK means the mark agrees with the picture: Yes is right on a filled cell, while None and
    // Question are both right on a blank one.
    cell.HasOK = tc_new == TypeCheck::Yes ? cell.IsPaint : !cell.IsPaint;
    if (engine::Texture2D* paint = PaintTexture()) {
        // The texture holds only black and white, so a Question is stored exactly like None.
        paint->SetPixel(
            pos.x, pos.y,
            cell.selectTypeCheck == TypeCheck::Yes ? engine::Color::black() : engine::Color::white());
        paint->Apply();
    }
    UpdNum(pos.x, pos.y);
    Save();
}

// Only clears flags, so UpdNum sets them all first. Clues must come in the order of rising l, as
// Runs makes them. With runs at cells 1-2 and 4 in a line of 5 and just cells 1 and 2 marked, the
// first clue stays on and cell 4 turns the second off; marking blank cell 0 too turns both off.
void Game::CheckLine(std::vector<RowCol>& clues, int length, bool isRow, int index) {
    if (clues.empty() || length < 1)
        return;
    auto hasOK = [&](int l) -> bool {
        const std::size_t a = static_cast<std::size_t>(isRow ? l : index);
        const std::size_t b = static_cast<std::size_t>(isRow ? index : l);
        return field[a][b].HasOK;
    };
    auto along = [isRow](const Point& p) { return isRow ? p.x : p.y; };
    std::size_t k = 0;
    bool outside_ok = true;
    for (int l = 0; l < length; ++l) {
        // Past the last clue both bounds stay -1, so the remaining cells count as outside a run.
        int first = -1, last = -1;
        if (k < clues.size()) {
            first = along(clues[k].points.front());
            last = along(clues[k].points.back());
        }
        if (l < first || l > last) {
            outside_ok = outside_ok && hasOK(l);
        } else if (hasOK(l)) {
            if (l == last)
                ++k;
        } else {
            // A cell of the run is not filled: this clue is open; go on after the run.
            clues[k].IsOn = false;
            ++k;
            l = last;
        }
    }
    if (!outside_ok)
        for (RowCol& c : clues)
            c.IsOn = false;
}

void Game::UpdNum(int x, int y) {
    if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0 || x >= static_cast<int>(cols.size()))
        return;
    std::vector<RowCol>& row = rows[static_cast<std::size_t>(y)];
    std::vector<RowCol>& col = cols[static_cast<std::size_t>(x)];
    for (RowCol& c : row)
        c.IsOn = true;
    for (RowCol& c : col)
        c.IsOn = true;
    CheckLine(row, width(), true, y);
    CheckLine(col, height(), false, x);
    for (std::vector<RowCol>* line : {&row, &col})
        for (RowCol& c : *line)
            if (engine::GameObject* ok = c.ImgOK.get())
                ok->SetActive(c.IsOn);
}

// GetField leaves HasOK false; writing each mark over itself makes SetTile work it out, so
// unmarked blank cells count as right from the start.
void Game::ResetField() {
    for (int x = 0; x < width(); ++x)
        for (int y = 0; y < height(); ++y)
            SetTile({x, y, 0},
                    field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].selectTypeCheck);
}

void Game::Save() {
    try {
        engine::Texture2D* paint = PaintTexture();
        if (!paint) {
            engine::Debug::LogError("Save - no level is being played, nothing to save");
            return;
        }
        SaveGameXML::SaveLvl(*paint, itSt->lvl);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Save - exception: ") + e.what());
    } catch (...) {
        engine::Debug::LogError("Save - a failure that is not a standard exception");
    }
}

}  // namespace puzzle
