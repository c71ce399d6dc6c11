/*
 * Works out one scale for both axes from the card's and its parent's rectangles, again on each
 * late update.
 */
#include "scenes/FitCard.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

void FitCard::Fit() {
    engine::RectTransform* rt = engine::RectTransform::Of(gameObject());
    if (!rt)
        return;
    const engine::Rect own = rt->rect();
    const engine::Rect room = rt->ParentRect();
    // An empty card would make the divisions below divide by zero.
    if (own.width <= 0.0f || own.height <= 0.0f)
        return;
    // The tighter axis wins: width 400 in a 390 parent, margin 12, gives 366 / 400 = 0.915.
    const float s = std::clamp(
        std::min((room.width - 2.0f * margin) / own.width, (room.height - 2.0f * margin) / own.height), 0.1f,
        1.0f);
    const engine::Vector3 scale{s, s, 1.0f};
    if (transform()->localScale != scale)
        transform()->localScale = scale;
}

}  // namespace scenes
