/*
 * Carries a changed mark from `board_` to everything that depends on it: the tile, the cell record
 * in `field`, the level's small picture, the clue ticks and colours, and the saved files. SetTile
 * does this for one cell and ShowChanges for a whole step, both through ShowCell, then UpdNum,
 * then Save. That order matters, because the line check reads the HasOK flags that ShowCell
 * writes. ResetField runs the other way first, filling `board_` from the records. The wrong-fill
 * check is separate: it draws on its own tilemap and clears it after a countdown.
 */
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "puzzle/Game.h"
#include "puzzle/SaveGameXML.h"

namespace puzzle {

// Gives a borrowed pointer, null when `itSt` or its sprite is not set; callers test it each time
// and skip the picture.
engine::Texture2D* Game::PaintTexture() const {
    if (!itSt || !itSt->sp_mainMenu)
        return nullptr;
    return itSt->sp_mainMenu->texture().get();
}

bool Game::InGrid(engine::Vector3Int pos) const {
    return pos.x >= 0 && pos.x < width() && pos.y >= 0 && pos.y < height();
}

// Steps a mark round the cycle None, Yes, Question, None. It reads the record in `field`, not
// `board_`, so it is right only once ShowCell has copied the last change. No cell, or a position
// off the grid, gives None.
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

// Copies one cell from `board_` to the tile, the record and the picture, so the board must be
// changed before this is called. The position is not checked here and must be inside the grid.
void Game::ShowCell(int x, int y) {
    const TypeCheck tc = board_.At(x, y);
    if (tilemap)
        tilemap->SetTile({x, y, 0}, tc == TypeCheck::Yes        ? tile_yes
                                    : tc == TypeCheck::Question ? tile_question
                                                                : tile_none);
    PosPointXY& cell = field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    cell.selectTypeCheck = tc;
    // A cell is right when it is filled exactly where the solution is. Question counts as not
    // filled: it is right on a blank cell and wrong on a painted one.
    cell.HasOK = tc == TypeCheck::Yes ? cell.IsPaint : !cell.IsPaint;
    // Question and None both become white, so the picture alone cannot tell them apart. Callers
    // run Apply once after their last cell.
    if (engine::Texture2D* paint = PaintTexture())
        paint->SetPixel(x, y, tc == TypeCheck::Yes ? engine::Color::black() : engine::Color::white());
}

void Game::SetTile(engine::Vector3Int pos, TypeCheck tc_new) {
    // x = -1 is "no cell"; callers never pass other positions outside the grid, and such a position
    // is ignored the same way rather than read past the grid.
    if (pos.x == -1 || !InGrid(pos))
        return;
    if (tc_new != TypeCheck::None && tc_new != TypeCheck::Question && tc_new != TypeCheck::Yes)
        tc_new = TypeCheck::None;  // the tile and the pixel of any other value are those of None
    board_.Set({pos.x, pos.y}, tc_new);
    ShowCell(pos.x, pos.y);
    if (engine::Texture2D* paint = PaintTexture())
        paint->Apply();
    UpdNum(pos.x, pos.y);
    Save();
}

// Shows one step of changes with a single picture update and a single save; an empty step does
// neither. All cells are drawn before any line is checked. For changes at (2,5), (3,5) and (4,5),
// UpdNum runs once for row 5 and once each for columns 2, 3 and 4.
void Game::ShowChanges(const BoardModel::Step& changes) {
    if (changes.empty())
        return;
    std::vector<bool> rowsSeen(static_cast<std::size_t>(height())),
        colsSeen(static_cast<std::size_t>(width()));
    for (const BoardModel::Change& c : changes) {
        ShowCell(c.cell.x, c.cell.y);
        rowsSeen[static_cast<std::size_t>(c.cell.y)] = true;
        colsSeen[static_cast<std::size_t>(c.cell.x)] = true;
    }
    if (engine::Texture2D* paint = PaintTexture())
        paint->Apply();
    // Each changed row and column once: a cell of the row with the column it crosses.
    const BoardModel::Cell first = changes.front().cell;
    for (int y = 0; y < height(); ++y)
        if (rowsSeen[static_cast<std::size_t>(y)])
            UpdNum(first.x, y);
    for (int x = 0; x < width(); ++x)
        if (colsSeen[static_cast<std::size_t>(x)])
            UpdNum(x, first.y);
    Save();
}

// Turns off the clues of one line that are not met. It only ever clears IsOn, so the caller must
// set it to true first. Clues must be in order along the line, each with at least one point. With
// runs at 1-2 and 4-5 and cells 1, 2 and 4 filled, the first clue stays on and the second goes off
// at cell 5; a fill at cell 6 as well would turn off both.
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
        int first = -1, last = -1;
        // Once the clues are used up both bounds stay -1, so each remaining cell counts as outside
        // a run.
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
            // The loop's own increment then moves to the first cell after the run.
            l = last;
        }
    }
    if (!outside_ok)
        for (RowCol& c : clues)
            c.IsOn = false;
}

// Rechecks the whole row and column through a cell. The ticks compare the cells with the solution,
// while the red colour comes from the board's own line status.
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
    ShowLineStatus(row, board_.RowStatus(y));
    ShowLineStatus(col, board_.ColStatus(x));
}

// Also takes the red away when the line is no longer contradicted or the option is off.
void Game::ShowLineStatus(std::vector<RowCol>& clues, BoardModel::LineStatus status) {
    const bool red = showMistakes && status == BoardModel::LineStatus::Contradicted;
    for (RowCol& c : clues)
        if (NumberText* t = c.text_num.get())
            t->set_wrong(red);
}

// The flag is set before the loops because ShowLineStatus reads it; every line is then coloured
// again, so the change shows without waiting for a mark.
void Game::SetShowMistakes(bool on) {
    showMistakes = on;
    engine::PlayerPrefs::SetInt(kMistakesKey, on ? 1 : 0);
    for (int y = 0; y < height(); ++y)
        ShowLineStatus(rows[static_cast<std::size_t>(y)], board_.RowStatus(y));
    for (int x = 0; x < width(); ++x)
        ShowLineStatus(cols[static_cast<std::size_t>(x)], board_.ColStatus(x));
    ShowMistakesLabel();
}

// Old wrong-fill tiles are cleared first, so a repeated check shows only the present ones and
// restarts the countdown.
void Game::CheckFills() {
    if (HasPause || !tilemapCheck)
        return;
    tilemapCheck->ClearAllTiles();
    for (const BoardModel::Cell& c : board_.WrongFills())
        tilemapCheck->SetTile({c.x, c.y, 0}, tile_wrong);
    checkLeft_ = kCheckSeconds;
}

// A positive checkLeft_ means the countdown is running. The call that takes it to zero or below
// clears the tiles, and later calls return at once.
void Game::UpdateCheck() {
    if (checkLeft_ <= 0.0f)
        return;
    checkLeft_ -= engine::Time::deltaTime();
    if (checkLeft_ <= 0.0f && tilemapCheck)
        tilemapCheck->ClearAllTiles();
}

void Game::ResetField() {
    // Every cell drawn from its record, every line checked, and one save of what the board shows.
    for (int x = 0; x < width(); ++x)
        for (int y = 0; y < height(); ++y) {
            TypeCheck t = field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].selectTypeCheck;
            if (t != TypeCheck::Question && t != TypeCheck::Yes)
                t = TypeCheck::None;
            // The board takes the mark first, since ShowCell reads it back from there. Lines wait
            // until all cells are in, as their checks read whole rows and columns.
            board_.Set({x, y}, t);
            ShowCell(x, y);
        }
    if (engine::Texture2D* paint = PaintTexture())
        paint->Apply();
    for (int y = 0; y < height(); ++y)
        UpdNum(0, y);
    for (int x = 0; x < width(); ++x)
        UpdNum(x, 0);
    Save();
}

// Writes the picture and then the marks, and logs a failure instead of letting an exception reach
// the caller. If the picture's save throws, the marks are not written.
void Game::Save() {
    try {
        engine::Texture2D* paint = PaintTexture();
        if (!paint) {
            engine::Debug::LogError("Save - no level is being played, nothing to save");
            return;
        }
        // A picture that is not null also means `itSt` is set, so it needs no test of its own
        // here.
        SaveGameXML::SaveLvl(*paint, itSt->lvl);
        BoardMarksFile::Save(itSt->lvl, board_, extra_);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Save - exception: ") + e.what());
    } catch (...) {
        engine::Debug::LogError("Save - a failure that is not a standard exception");
    }
}

}  // namespace puzzle
