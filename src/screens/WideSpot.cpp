/*
 * Switches an interface element between two rectangles as the window changes shape. Start records
 * the element's own rectangle, and Place, run again on each late update, compares the window's
 * shape with the last one applied.
 */
#include "screens/WideSpot.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

namespace screens {

bool WideSpot::IsWide(float wideAspect) {
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    // At 1.2, a window of 1200 by 1000 is just wide enough. The height test comes first so that
    // nothing is divided by zero.
    return h > 0.0f && w / h >= wideAspect;
}

WideSpot::Spot WideSpot::SpotOf(engine::GameObject* go) {
    const engine::RectTransform* rt = engine::RectTransform::Of(go);
    return {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition(), rt->sizeDelta};
}

void WideSpot::Put(engine::GameObject* go, const Spot& s) {
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    rt->anchorMin = s.anchorMin;
    rt->anchorMax = s.anchorMax;
    rt->pivot = s.pivot;
    rt->sizeDelta = s.size;
    rt->set_anchoredPosition(s.position);
}

void WideSpot::Start() {
    // Must be read before the first Place, which may overwrite it; kept_ holds Place back until
    // then.
    own_ = SpotOf(gameObject());
    kept_ = true;
    Place();
}

void WideSpot::LateUpdate() {
    Place();  // the window may have changed shape
}

void WideSpot::Place() {
    if (!kept_)
        return;
    const bool wide = IsWide(wideAspect) && wideSpot;
    // Writing only on a flip leaves other changes to the element alone in between, but also means
    // that moving wideSpot while it is in use has no effect until the next flip.
    if (wide == wide_)
        return;
    wide_ = wide;
    Put(gameObject(), wide ? SpotOf(wideSpot.get()) : own_);
}

void WideSpot::OnCloned(const engine::CloneMap& map) {
    map.Remap(wideSpot);
}

}  // namespace screens
