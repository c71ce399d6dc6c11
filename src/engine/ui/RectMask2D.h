#pragma once

#include "engine/Behaviour.h"

namespace engine {

// Clips everything under its object (graphics and pointer hits) to its rectangle. A scroll list's
// viewport carries one.
class RectMask2D : public Behaviour {
    ENGINE_COMPONENT(RectMask2D)
};

}  // namespace engine
