#pragma once

#include "engine/Input.h"

namespace puzzle {

// Whether the back key went down this frame: a phone's back button, or Escape on a desktop.
inline bool BackKeyDown() {
    return engine::Input::GetKeyDown("escape") || engine::Input::GetKeyDown("ac back");
}

}  // namespace puzzle
