#pragma once

#include "engine/Behaviour.h"

namespace screens {

// Marks the shavings' object on the carving screen; it does nothing itself.
class shavingController : public engine::Behaviour {
    ENGINE_COMPONENT(shavingController)
};

}  // namespace screens
