/*
 * Keeps the player's marks on a grid next to the picture to be reached, the clues computed from
 * that picture, and an undo history. Mark records every change it makes, and PaintRun and Clear go
 * through it; Begin and End group changes into one step. The first done_ entries of steps_ are
 * applied and the rest can be redone. Set and SetHistory bypass the recording to restore a saved
 * board: marks first, then the history, which must fit them.
 */
#include "puzzle/BoardModel.h"

#include <algorithm>
#include <utility>

#include "puzzle/LineSolver.h"

namespace puzzle {

namespace {

// Filled, filled, empty, filled gives {2, 1}. A line with no filled cell gives an empty list, not
// {0}.
std::vector<int> Runs(const std::vector<bool>& line) {
    std::vector<int> runs;
    int count = 0;
    for (bool filled : line) {
        if (filled) {
            ++count;
        } else if (count) {
            runs.push_back(count);
            count = 0;
        }
    }
    // A run that touches the end of the line has no empty cell after it to close it.
    if (count)
        runs.push_back(count);
    return runs;
}

bool ValidMark(TypeCheck t) {
    return t == TypeCheck::None || t == TypeCheck::Question || t == TypeCheck::Yes;
}

}  // namespace

BoardModel::BoardModel(int w, int h, std::vector<bool> picture)
    : w_(std::max(0, w)), h_(std::max(0, h)), picture_(std::move(picture)) {
    // Pads or cuts the picture to exactly w * h cells, so picture_ and marks_ share the same
    // indexes; the clues must be computed after this.
    picture_.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), false);
    marks_.assign(picture_.size(), TypeCheck::None);
    for (int y = 0; y < h_; ++y)
        rowClues_.push_back(Runs(Line(picture_, true, y)));
    for (int x = 0; x < w_; ++x)
        colClues_.push_back(Runs(Line(picture_, false, x)));
}

TypeCheck BoardModel::At(int x, int y) const {
    return InGrid(x, y) ? marks_[Index(x, y)] : TypeCheck::None;
}

bool BoardModel::Painted(int x, int y) const {
    return InGrid(x, y) && picture_[Index(x, y)];
}

void BoardModel::Begin() {
    End();
    // Drops the undone steps: with 5 steps and done_ at 3, the last two go and the new step
    // becomes the fourth. This happens even if the new step ends up empty.
    steps_.resize(done_);
    steps_.emplace_back();
    ++done_;
    open_ = true;
}

void BoardModel::End() {
    if (!open_)
        return;
    open_ = false;
    // A step without changes is removed, or an undo would appear to do nothing.
    if (steps_.back().empty()) {
        steps_.pop_back();
        --done_;
    }
    std::size_t changes = 0;
    for (const Step& s : steps_)
        changes += s.size();
    std::size_t drop = 0;
    // Drops the oldest steps until both limits hold, but keeps the newest step even when it alone
    // exceeds kMaxChanges. The first test also keeps the unsigned subtraction from wrapping.
    while (drop + 1 < steps_.size() && (steps_.size() - drop > kMaxSteps || changes > kMaxChanges))
        changes -= steps_[drop++].size();
    if (drop) {
        steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
        done_ -= std::min(done_, drop);
    }
}

void BoardModel::Record(const Change& c) {
    Step& step = steps_.back();
    // A drag may pass a cell more than once; the step keeps the mark it found there first.
    for (Change& kept : step)
        if (kept.cell == c.cell) {
            // Empty, then filled, then crossed within one step becomes a single change from empty
            // to crossed.
            kept.after = c.after;
            return;
        }
    step.push_back(c);
}

BoardModel::Step BoardModel::Mark(Cell cell, TypeCheck mark) {
    // Returning before Begin means a mark that changes nothing leaves the redo steps in place.
    if (!InGrid(cell.x, cell.y) || !ValidMark(mark) || marks_[Index(cell.x, cell.y)] == mark)
        return {};
    const Change c{cell, marks_[Index(cell.x, cell.y)], mark};
    marks_[Index(cell.x, cell.y)] = mark;
    if (open_) {
        Record(c);
    } else {
        // Outside an open step, a single mark becomes a step of its own.
        Begin();
        Record(c);
        End();
    }
    return {c};
}

BoardModel::Step BoardModel::PaintRun(Cell from, Cell to, TypeCheck mark) {
    // A slanted run is cut down to its first cell; the loop below could otherwise miss `to` and
    // never end.
    if (from.x != to.x && from.y != to.y)
        to = from;
    // Inside a caller's open step the run joins it; otherwise the whole run becomes one step.
    const bool wasOpen = open_;
    if (!wasOpen)
        Begin();
    Step changed;
    const int dx = to.x > from.x ? 1 : to.x < from.x ? -1 : 0;
    const int dy = to.y > from.y ? 1 : to.y < from.y ? -1 : 0;
    // The end test follows the marking, so from == to still marks one cell. From (4,2) to (1,2)
    // visits x = 4, 3, 2, 1; cells off the grid are skipped by Mark.
    for (Cell c = from;; c = {c.x + dx, c.y + dy}) {
        Step one = Mark(c, mark);
        changed.insert(changed.end(), one.begin(), one.end());
        if (c == to)
            break;
    }
    if (!wasOpen)
        End();
    return changed;
}

BoardModel::Step BoardModel::Clear() {
    // Closes a drag still in progress, so that clearing is undone separately from it.
    End();
    Begin();
    Step changed;
    for (int x = 0; x < w_; ++x)
        for (int y = 0; y < h_; ++y) {
            Step one = Mark({x, y}, TypeCheck::None);
            changed.insert(changed.end(), one.begin(), one.end());
        }
    End();
    return changed;
}

BoardModel::Step BoardModel::Undo() {
    if (!CanUndo())
        return {};
    --done_;
    Step applied;
    const Step& step = steps_[done_];
    // Goes backwards because a step restored by SetHistory may name a cell twice, and the earliest
    // `before` has to win.
    for (auto it = step.rbegin(); it != step.rend(); ++it) {
        marks_[Index(it->cell.x, it->cell.y)] = it->before;
        // Before and after are swapped, so the caller sees the change as it just happened on the
        // board.
        applied.push_back({it->cell, it->after, it->before});
    }
    return applied;
}

BoardModel::Step BoardModel::Redo() {
    if (!CanRedo())
        return {};
    const Step& step = steps_[done_++];
    for (const Change& c : step)
        marks_[Index(c.cell.x, c.cell.y)] = c.after;
    return step;
}

// Leaves the history untouched, so steps already there may no longer match the marks.
void BoardModel::Set(Cell cell, TypeCheck mark) {
    if (InGrid(cell.x, cell.y) && ValidMark(mark))
        marks_[Index(cell.x, cell.y)] = mark;
}

bool BoardModel::SetHistory(std::vector<Step> steps, std::size_t done) {
    std::size_t changes = 0;
    for (const Step& step : steps)
        changes += step.size();
    if (done > steps.size() || steps.size() > kMaxSteps || changes > kMaxChanges)
        return false;
    // Taking back the applied steps from the marks as they are, and putting the others again after
    // them, must find each cell as the step says it left it.
    std::vector<TypeCheck> marks = marks_;
    // Every cell is checked before the replays below use it as an index.
    for (const Step& step : steps)
        for (const Change& c : step)
            if (!InGrid(c.cell.x, c.cell.y) || !ValidMark(c.before) || !ValidMark(c.after))
                return false;
    // Runs from step done - 1 down to 0; the test comes before the decrement, so done = 0 runs no
    // pass.
    for (std::size_t k = done; k-- > 0;)
        for (auto it = steps[k].rbegin(); it != steps[k].rend(); ++it) {
            TypeCheck& m = marks[Index(it->cell.x, it->cell.y)];
            if (m != it->after)
                return false;
            m = it->before;
        }
    // The redo half also starts from the present marks, not from the rewound ones.
    marks = marks_;
    for (std::size_t k = done; k < steps.size(); ++k)
        for (const Change& c : steps[k]) {
            TypeCheck& m = marks[Index(c.cell.x, c.cell.y)];
            if (m != c.before)
                return false;
            m = c.after;
        }
    // marks_ itself is never changed, and a refused history leaves the old one in use.
    steps_ = std::move(steps);
    done_ = done;
    open_ = false;
    return true;
}

BoardModel::LineStatus BoardModel::Status(const std::vector<int>& clues, std::vector<TypeCheck> line) const {
    std::vector<bool> filled;
    std::vector<std::uint8_t> known;
    for (TypeCheck t : line) {
        filled.push_back(t == TypeCheck::Yes);
        known.push_back(t == TypeCheck::Yes        ? LineSolver::Filled
                        : t == TypeCheck::Question ? LineSolver::Empty
                                                   : LineSolver::Unknown);
    }
    // Only the run lengths count: for the clue {2}, two adjacent fills are Done even where the
    // picture has them elsewhere. Cells left unmarked do not matter.
    if (Runs(filled) == clues)
        return LineStatus::Done;
    LineSolver solver;
    bool changed = false;
    // Crosses go to the solver as known empty cells, so a wrong cross can also make a line
    // Contradicted.
    return solver.Solve(clues, known, changed) ? LineStatus::Open : LineStatus::Contradicted;
}

BoardModel::LineStatus BoardModel::RowStatus(int y) const {
    if (y < 0 || y >= h_)
        return LineStatus::Open;
    return Status(rowClues_[static_cast<std::size_t>(y)], Line(marks_, true, y));
}

BoardModel::LineStatus BoardModel::ColStatus(int x) const {
    if (x < 0 || x >= w_)
        return LineStatus::Open;
    return Status(colClues_[static_cast<std::size_t>(x)], Line(marks_, false, x));
}

// Compares cell by cell with the picture, so every line can be Done while this is still false.
// Crosses count as not filled.
bool BoardModel::Solved() const {
    for (std::size_t i = 0; i < marks_.size(); ++i)
        if ((marks_[i] == TypeCheck::Yes) != picture_[i])
            return false;
    return true;
}

// Lists only fills outside the picture; a cross on a painted cell is not reported.
std::vector<BoardModel::Cell> BoardModel::WrongFills() const {
    std::vector<Cell> wrong;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (marks_[Index(x, y)] == TypeCheck::Yes && !picture_[Index(x, y)])
                wrong.push_back({x, y});
    return wrong;
}

}  // namespace puzzle
