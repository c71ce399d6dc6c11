#pragma once

#include "Rgba.h"

namespace icons {

// The lathe game's icon: a turned wooden baluster between the lathe's two steel centres, lit from the
// upper left, on a deep teal tile.
Rgba LatheIcon(float u, float v, float pixel);

}  // namespace icons
