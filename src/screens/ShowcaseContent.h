#pragma once

#include <vector>

#include "engine/Color.h"

namespace screens {

// The showcase's content settings, from lathe/showcase.json:
//   { "colors": ["#RRGGBB", ...], "minScale": 0.07, "MaxScale": 0.22 }
// Paint colours chosen to read on wood as a stain and as a lacquer; the zoom limits bracket the
// piece's starting scale 0.129. A missing or damaged file (or a bad entry) gives the built-in values
// and one log line.
struct ShowcaseContent {
    std::vector<engine::Color> colors;
    float minScale = 0.07f;
    float MaxScale = 0.22f;

    static ShowcaseContent Read();
    static ShowcaseContent Defaults();
};

}  // namespace screens
