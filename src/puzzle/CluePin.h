#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/Ref.h"

namespace puzzle {

class Game;

// Keeps the puzzle's clues in view: when the board is zoomed or panned so that the column clues
// (above the grid) or the row clues (left of it) would leave the view, they stay at the view's top or
// left edge, over the board, still lined up with their columns and rows. The corner where the two
// areas meet is covered, and the clues of the lit row and column are marked. The view is the main
// camera's, which already ends at the screen's bars. Runs after the zoom and pan of the frame.
class CluePin : public engine::Behaviour {
    ENGINE_COMPONENT(CluePin)

public:
    engine::Ref<Game> game;
    engine::Color cornerColor{0.925f, 0.902f, 0.859f, 1.0f};
    engine::Color highlightColor{0.98f, 0.62f, 0.2f, 0.34f};
    // On a board big enough to need it, the closest zoom still shows this many cells beside the
    // pinned clues each way (never closer than the zoom's own limit); in a smaller view the clues
    // farthest from the grid give way.
    float freeCells = 5.0f;

    // Where the two clue areas are now, in the window's pixels from the bottom left (empty for an area
    // without clues), and whether each is pinned.
    engine::Rect columnClues() const { return colsRect_; }
    engine::Rect rowClues() const { return rowsRect_; }
    bool columnsPinned() const { return colsPinned_; }
    bool rowsPinned() const { return rowsPinned_; }

    // The middle of the part of the view the clue areas leave free, as a world point.
    engine::Vector3 FreeCentre() const;
    // Pans the board (within the pan's limits) so that cell (x, y) lies in the free part of the view.
    void Reveal(int x, int y);

    void Start() override;
    void LateUpdate() override;
    void Report(nlohmann::json& entry) const override;

private:
    void Pin();
    void LimitZoom();
    float baseMinScale_ = -1.0f;
    engine::GameObject* Band(const char* name, int order, engine::Color color);

    engine::Ref<engine::GameObject> corner_, rowBand_, colBand_, rowSheet_, colSheet_;
    engine::Rect colsRect_{}, rowsRect_{};
    engine::Rect free_{};  // the free part of the view, world units
    bool colsPinned_ = false;
    bool rowsPinned_ = false;
};

}  // namespace puzzle
