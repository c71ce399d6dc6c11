#pragma once

#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "lathe/Contour.h"

namespace engine {
class Button;
}

namespace lathe {
class Wood;
}

namespace screens {

// The carving screen's Undo: every stroke (from pressing the pointer to letting go) that changed the
// piece is remembered by the profile it started from, up to `depth` strokes back; Undo puts the latest
// of them back exactly and rebuilds the piece. The Undo button can be pressed only while there is
// something to undo.
class CarvingUndo : public engine::Behaviour {
    ENGINE_COMPONENT(CarvingUndo)

public:
    engine::Ref<lathe::Wood> wood;
    engine::Ref<engine::Button> undoButton;
    std::size_t depth = 30;

    // Profiles before each remembered stroke, the latest last.
    const std::vector<lathe::Contour>& history() const { return history_; }
    bool canUndo() const { return !history_.empty(); }

    // Puts back the profile from before the latest remembered stroke; false when there is none.
    bool Undo();

    void Start() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

private:
    void ShowButton();

    std::vector<lathe::Contour> history_;
    lathe::Contour resting_;  // the profile when no stroke was under way
};

}  // namespace screens
