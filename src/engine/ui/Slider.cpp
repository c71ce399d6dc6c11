/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle. A pointer
 * position becomes a fraction of the track in DragTo, then a value through set_normalizedValue,
 * and ends in Set, which limits it, moves the visuals and notifies, in that order.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Slider::set_minValue(float v) {
    if (!std::isfinite(v) || v == min_)
        return;
    min_ = v;
    Set(value_, true);
    // Set returns early when the value survives the new range, yet its place on the track has
    // moved: 5 in 0..10 sits at 0.5, in -10..10 at 0.75.
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    if (!std::isfinite(v) || v == max_)
        return;
    max_ = v;
    // A value above the new limit is pulled in and reported: 5 becomes 4 when the maximum drops to
    // 4.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool on) {
    if (whole_ == on)
        return;
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // The limits may be given in reverse order, so they are sorted before clamping.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (!std::isfinite(v))
        v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (whole_)
        v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // Compared after clamping, so dragging on past an end fires nothing.
    if (v == value_)
        return;
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(v);
}

void Slider::set_value(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (std::fabs(max_ - min_) < 1e-12f)
        return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::set_normalizedValue(float n) {
    // Also works for a reversed range: from 10 to 0, a fraction of 0.25 gives 7.5.
    set_value(min_ + (max_ - min_) * Mathf::Clamp01(n));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    auto setAxis = [a](Vector2& v, float x) { (a == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.get()) {
        // Both anchors are reset to the full area first, or a change of direction would leave the
        // old axis cut short.
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {1.0f, 1.0f};
        if (reverse())
            setAxis(fill->anchorMin, 1.0f - n);
        else
            setAxis(fill->anchorMax, n);
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0.0f, 0.0f};
        handle->anchorMax = {1.0f, 1.0f};
        float at = reverse() ? 1.0f - n : n;
        setAxis(handle->anchorMin, at);
        setAxis(handle->anchorMax, at);
    }
}

namespace {
RectTransform* ParentRectTransform(RectTransform* rt) {
    GameObject* p = rt && rt->gameObject() ? rt->gameObject()->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!interactable() || !isActiveAndEnabled())
        return;
    // Cleared so a press on the track is not shifted by an earlier grab of the handle.
    grabOffset_ = {};
    RectTransform* handle = handleRect.get();
    RectTransform* area = handle ? ParentRectTransform(handle) : nullptr;
    if (handle && area && handle->ContainsScreenPoint(e.position)) {
        // Pressing the handle itself keeps it under the finger instead of jumping its centre there.
        Rect hr = handle->rect();
        // The centre goes through screen space into the parent's space, the one DragTo measures
        // in. Grabbed 6 units right of its centre, the handle stays 6 units behind the pointer.
        Vector2 centre = area->ScreenToLocal(
            Vector2(handle->localToScreenMatrix().MultiplyPoint3x4({hr.center().x, hr.center().y, 0.0f})));
        grabOffset_ = area->ScreenToLocal(e.position) - centre;
        return;
    }
    DragTo(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    // Tested on each move, since the control can be turned off during a drag.
    if (!interactable() || !isActiveAndEnabled())
        return;
    DragTo(e.position);
}

void Slider::DragTo(Vector2 screenPoint) {
    RectTransform* area = nullptr;
    // The handle's parent comes first because grabOffset_ was measured in its space.
    if (handleRect)
        area = ParentRectTransform(handleRect.get());
    if (!area && fillRect)
        area = ParentRectTransform(fillRect.get());
    if (!area)
        area = GetComponent<RectTransform>();
    if (!area)
        return;
    Rect r = area->rect();
    Vector2 local = area->ScreenToLocal(screenPoint) - grabOffset_;
    float len = axis() == 0 ? r.width : r.height;
    if (!(len > 0.0f))
        return;
    // In an area 200 wide starting at -100, a local x of 50 gives 0.75, or 0.25 when reversed.
    float n = axis() == 0 ? (local.x - r.xMin()) / len : (local.y - r.yMin()) / len;
    n = Mathf::Clamp01(n);
    if (reverse())
        n = 1.0f - n;
    set_normalizedValue(n);
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
}

void Slider::Report(nlohmann::json& entry) const {
    Selectable::Report(entry);
    entry["value"] = value_;
    entry["minValue"] = min_;
    entry["maxValue"] = max_;
}

}  // namespace engine
