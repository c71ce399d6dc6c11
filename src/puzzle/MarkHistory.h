#pragma once

#include <cstddef>
#include <vector>

#include "engine/Vector3Int.h"
#include "puzzle/TypeCheck.h"

namespace puzzle {

// The player's mark changes as undoable steps: a tap is one step, a whole drag painting is one step.
// Undo hands back the marks the step replaced, Redo the marks it set; a new step after an Undo drops
// the steps that could have been redone.
class MarkHistory {
public:
    struct Change {
        engine::Vector3Int cell;
        TypeCheck before = TypeCheck::None;
        TypeCheck after = TypeCheck::None;
    };
    using Step = std::vector<Change>;

    // Starts a step that Record adds to until End (a drag painting).
    void Begin();
    // Adds one change to the open step, or makes it a step of its own when none is open. A change
    // that leaves the mark as it was is not kept.
    void Record(engine::Vector3Int cell, TypeCheck before, TypeCheck after);
    // Closes the open step; an empty one is dropped.
    void End();
    bool open() const { return open_; }

    bool CanUndo() const { return !open_ && done_ > 0; }
    bool CanRedo() const { return !open_ && done_ < steps_.size(); }
    // The step to undo (apply each change's `before`, last change first) or to redo (each `after`,
    // first change first); empty when there is none.
    Step Undo();
    Step Redo();

    std::size_t undoCount() const { return done_; }
    std::size_t redoCount() const { return steps_.size() - done_; }

private:
    std::vector<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are applied
    bool open_ = false;
};

}  // namespace puzzle
