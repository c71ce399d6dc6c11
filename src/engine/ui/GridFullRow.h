#pragma once

#include "engine/Behaviour.h"

namespace engine {

// Marks a child of a GridLayoutGroup that takes a row of its own across the grid's whole width, `height`
// tall (a section header in a list of tiles): the cells before it end their row, the ones after it
// start a new one.
class GridFullRow : public Behaviour {
    ENGINE_COMPONENT(GridFullRow)

public:
    float height = 60.0f;
};

}  // namespace engine
