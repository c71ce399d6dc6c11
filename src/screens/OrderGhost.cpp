/*
 * Paints the target's silhouette into a texture once, then keeps stretching that picture over the
 * blank on screen. Start builds the picture, so target and blank must be set before it runs; a
 * later change to the target is not repainted. From then on LateUpdate only refits the image's
 * rectangle, projecting the blank's corners through the main camera.
 */
#include "screens/OrderGhost.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lathe/ProfileMatch.h"

namespace screens {

std::shared_ptr<engine::Sprite> OrderGhost::Picture(const std::vector<lathe::Vector2>& target,
                                                    lathe::Vector2 blank, int pixelsPerUnit) {
    // The default blank (half length 2, radius 1) at 100 pixels per unit gives 400 by 200 pixels.
    // The floor of 8 keeps a tiny blank from asking for an empty texture.
    const int w =
        std::max(8, static_cast<int>(std::lround(2.0f * blank.x * static_cast<float>(pixelsPerUnit))));
    const int h =
        std::max(8, static_cast<int>(std::lround(2.0f * blank.y * static_cast<float>(pixelsPerUnit))));
    const float unit = 1.0f / static_cast<float>(pixelsPerUnit);
    const float rim = 2.5f * unit;
    std::vector<float> radius(static_cast<std::size_t>(w));
    // Radii are sampled at pixel centres, one per column, ahead of the painting because each
    // column also looks at its neighbours. With half length 2 the first sample lies at -1.995.
    for (int px = 0; px < w; ++px)
        radius[static_cast<std::size_t>(px)] =
            lathe::ProfileMatch::TargetRadius(target, -blank.x + (static_cast<float>(px) + 0.5f) * unit);
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    for (int px = 0; px < w; ++px) {
        for (int py = 0; py < h; ++py) {
            // The absolute value folds the lower half onto the upper, so one radius per column
            // draws both sides of the axis.
            const float y = std::fabs(-blank.y + (static_cast<float>(py) + 0.5f) * unit);
            // Distance to the silhouette's edge: across to its radius here, along to its nearby steps.
            // (no rim along the axis where the piece is parted off).
            const float here = radius[static_cast<std::size_t>(px)];
            float edge = here > 0.0f ? std::fabs(y - here) : rim;
            const int reach = static_cast<int>(std::ceil(rim / unit));
            // A sudden step in radius is an upright wall that the distance along y alone would
            // miss. Each wall stands between columns k and k + 1, so it is |k - px + 0.5| pixels
            // away; the rim is 2.5 pixels wide, so looking 3 columns to each side is enough.
            for (int k = std::max(0, px - reach); k <= std::min(w - 1, px + reach); ++k) {
                const float r0 = radius[static_cast<std::size_t>(k)];
                const float r1 = radius[static_cast<std::size_t>(std::min(w - 1, k + 1))];
                if (std::max(r0, r1) > 0.0f && y >= std::min(r0, r1) && y <= std::max(r0, r1))
                    edge = std::min(edge, std::fabs(static_cast<float>(k - px) + 0.5f) * unit);
            }
            const bool inside = y <= radius[static_cast<std::size_t>(px)];
            float alpha = inside ? 0.16f : 0.0f;
            // The rim fades from 0.85 on the edge to 0.425 at half its width; taking the larger
            // value keeps the 0.16 fill where the rim is fainter.
            if (edge < rim)
                alpha = std::max(alpha, 0.85f * (1.0f - edge / rim));
            tex->SetPixel(px, py, {1.0f, 0.97f, 0.86f, alpha});
        }
    }
    tex->Apply();
    return engine::Sprite::Create(tex, static_cast<float>(pixelsPerUnit));
}

void OrderGhost::Start() {
    if (engine::Image* img = image.get()) {
        img->sprite = Picture(target, blank);
        img->raycastTarget = false;
        // The picture has to stretch freely, since Place sets width and height separately.
        img->preserveAspect = false;
    }
    Place();
}

void OrderGhost::LateUpdate() {
    Place();  // the window may have changed shape, the camera its framing
}

void OrderGhost::Place() {
    engine::Image* img = image.get();
    engine::Camera* cam = engine::Camera::main();
    if (!img || !cam)
        return;
    engine::RectTransform* rt = engine::RectTransform::Of(img->gameObject());
    const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas)
        return;
    // The section's corners through the camera: the blank's ends at the height of the axis' front
    // (the silhouette the player sees is the section at the axis).
    const engine::Vector3 a = cam->WorldToScreenPoint(centre + engine::Vector3{-blank.x, -blank.y, 0.0f});
    const engine::Vector3 b = cam->WorldToScreenPoint(centre + engine::Vector3{blank.x, blank.y, 0.0f});
    // Screen pixels become canvas units: 600 pixels at a scale of 1.5 are 400 units. A scale of 0
    // counts as 1 to avoid dividing by zero.
    const float scale = canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    // With both anchors and the pivot in the bottom left corner, sizeDelta is the full size and
    // the position is that of the lower left corner.
    rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
    rt->pivot = {0.0f, 0.0f};
    rt->sizeDelta = {std::fabs(b.x - a.x) / scale, std::fabs(b.y - a.y) / scale};
    rt->set_anchoredPosition({std::min(a.x, b.x) / scale, std::min(a.y, b.y) / scale});
}

void OrderGhost::OnCloned(const engine::CloneMap& map) {
    map.Remap(image);
}

}  // namespace screens
