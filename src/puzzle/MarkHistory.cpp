/*
 * Keeps the steps in one vector with `done_` as a cursor: Record and Begin cut off everything past
 * it before appending, while Undo and Redo only move it and return a copy of the step. Applying
 * the marks is left to the caller.
 */
#include "puzzle/MarkHistory.h"

namespace puzzle {

void MarkHistory::Begin() {
    End();
    open_ = true;
    steps_.resize(done_);
    steps_.emplace_back();
    ++done_;
}

void MarkHistory::Record(engine::Vector3Int cell, TypeCheck before, TypeCheck after) {
    if (before == after)
        return;
    if (!open_) {
        steps_.resize(done_);
        steps_.push_back({{cell, before, after}});
        ++done_;
        return;
    }
    Step& step = steps_.back();
    // A drag passes a cell once and then re-applies the same mark; keep its first "before".
    for (Change& c : step)
        if (c.cell == cell) {
            c.after = after;
            return;
        }
    step.push_back({cell, before, after});
}

void MarkHistory::End() {
    if (!open_)
        return;
    open_ = false;
    // Begin already counted this step in `done_`, so dropping it has to lower the count as well.
    if (steps_.back().empty()) {
        steps_.pop_back();
        --done_;
    }
}

MarkHistory::Step MarkHistory::Undo() {
    if (!CanUndo())
        return {};
    --done_;
    return steps_[done_];
}

MarkHistory::Step MarkHistory::Redo() {
    if (!CanRedo())
        return {};
    return steps_[done_++];
}

}  // namespace puzzle
