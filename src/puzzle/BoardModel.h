#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/TypeCheck.h"

namespace puzzle {

// The state of one board as a plain value: its size, its picture (which cells belong to it), the clues
// that come from the picture, every cell's mark and the history of the player's steps. Operations are
// pure: they change this value and hand back what changed, so the screen redraws exactly those cells
// and saves once. Cells are (x, y) with x from the left and y from the bottom row.
class BoardModel {
public:
    enum class LineStatus : std::uint8_t {
        Open,          // the marks still fit the clues, the line is not finished
        Done,          // the filled cells are exactly the clues' runs
        Contradicted,  // no way of placing the clues fits the filled and crossed cells
    };

    struct Cell {
        int x = 0;
        int y = 0;
        bool operator==(const Cell&) const = default;
    };
    struct Change {
        Cell cell;
        TypeCheck before = TypeCheck::None;
        TypeCheck after = TypeCheck::None;
        bool operator==(const Change&) const = default;
    };
    using Step = std::vector<Change>;

    // The most steps kept for undo, and the most cell changes in them all (a clear of a 25x25 board
    // is 625); older steps are let go first.
    static constexpr std::size_t kMaxSteps = 1000;
    static constexpr std::size_t kMaxChanges = 50000;

    BoardModel() = default;
    // A board for a picture of w by h cells; `picture[x + y * w]` tells whether a cell belongs to it.
    // Every mark starts as None.
    BoardModel(int w, int h, std::vector<bool> picture);

    int width() const { return w_; }
    int height() const { return h_; }
    bool InGrid(int x, int y) const { return x >= 0 && x < w_ && y >= 0 && y < h_; }
    TypeCheck At(int x, int y) const;
    bool Painted(int x, int y) const;
    // The clue runs of row y (leftmost first) and of column x (bottom first).
    const std::vector<int>& RowClues(int y) const { return rowClues_[static_cast<std::size_t>(y)]; }
    const std::vector<int>& ColClues(int x) const { return colClues_[static_cast<std::size_t>(x)]; }
    const std::vector<TypeCheck>& marks() const { return marks_; }

    // ---- the player's steps (kept for undo) ----

    // Opens a step that the marks until End belong to (a drag: one step however many cells it passes).
    void Begin();
    void End();
    bool stepOpen() const { return open_; }
    // Sets one cell's mark: part of the open step, or a step of its own. Empty when nothing changed
    // (the cell already held it, or it is off the grid).
    Step Mark(Cell cell, TypeCheck mark);
    // Sets every cell from `from` to `to` (one row or one column; otherwise only `from`) to `mark`.
    Step PaintRun(Cell from, Cell to, TypeCheck mark);
    // Clears every mark, as one step.
    Step Clear();
    bool CanUndo() const { return !open_ && done_ > 0; }
    bool CanRedo() const { return !open_ && done_ < steps_.size(); }
    // Takes back the last step, or puts the next one again. The changes as applied (`after` is the
    // cell's new mark), empty when there is nothing to take back or put again.
    Step Undo();
    Step Redo();
    std::size_t undoCount() const { return done_; }
    std::size_t redoCount() const { return steps_.size() - done_; }

    // ---- restoring and judging ----

    // Sets a mark outside the history (restoring a saved board).
    void Set(Cell cell, TypeCheck mark);
    // The steps as they are kept, and `done` of them applied; false (and nothing changed) when they
    // do not fit this board or do not lead to the marks it holds.
    const std::vector<Step>& steps() const { return steps_; }
    bool SetHistory(std::vector<Step> steps, std::size_t done);

    LineStatus RowStatus(int y) const;
    LineStatus ColStatus(int x) const;
    // Every picture cell filled and no other cell filled.
    bool Solved() const;
    // The filled cells that do not belong to the picture.
    std::vector<Cell> WrongFills() const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_);
    }
    void Record(const Change& c);
    // Row `index` (left to right) or column `index` (bottom up) of a per-cell array.
    template <class T>
    std::vector<T> Line(const std::vector<T>& cells, bool row, int index) const {
        std::vector<T> line;
        for (int l = 0; l < (row ? w_ : h_); ++l)
            line.push_back(cells[row ? Index(l, index) : Index(index, l)]);
        return line;
    }
    LineStatus Status(const std::vector<int>& clues, std::vector<TypeCheck> line) const;

    int w_ = 0;
    int h_ = 0;
    std::vector<bool> picture_;
    std::vector<TypeCheck> marks_;
    std::vector<std::vector<int>> rowClues_;
    std::vector<std::vector<int>> colClues_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are applied
    bool open_ = false;
};

}  // namespace puzzle
