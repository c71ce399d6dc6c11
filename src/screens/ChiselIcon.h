#pragma once

#include <memory>

#include "lathe/Contour.h"
#include "lathe/Vector2.h"

namespace engine {
class Sprite;
}

namespace screens {

// The picture on a chisel button: the chisel's own blade outline (the top of its body and its tip),
// white with a soft grey rim so the button's image colour gives it the chisel's colour, the body fading
// out below. Every icon uses the same scale, so a parting tool looks as narrow next to a scraper as it
// is. Antialiased by 4 x 4 samples per pixel.
class ChiselIcon {
public:
    ChiselIcon() = delete;

    // A square picture of `pixels` side for the chisel of body `size` (half width, height) and `tip`.
    static std::shared_ptr<engine::Sprite> Make(lathe::Vector2 size, const lathe::Contour& tip,
                                                int pixels = 96);

    // What the icon shows, in chisel units: from kBelow under the body's top edge to kAbove over it,
    // kWidth across.
    static constexpr float kBelow = 0.3f;
    static constexpr float kAbove = 0.7f;
    static constexpr float kWidth = 1.0f;
};

}  // namespace screens
