/*
 * Moves a content rectangle vertically inside a view, driven by drags, the wheel and its own glide
 * or spring. Handlers and LateUpdate compute a wanted position, correct it with OffsetAt and hand
 * it to SetContentY, which does the actual moving and raises onValueChanged. Dragging builds up
 * velocity_ in LateUpdate, and after release the same method spends it. Positions are the
 * content's anchored y, where a larger value moves it up.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

namespace {

// How far content pulled `overStretch` past its end shows, for a view `viewSize` long: less and less
// the farther it is pulled.
float RubberDelta(float overStretch, float viewSize) {
    if (!(viewSize > 0.0f))
        return 0.0f;
    // With a 400 long view, a pull of 100 shows as about 48; the result approaches the view's
    // length but does not reach it.
    float sign = overStretch < 0.0f ? -1.0f : 1.0f;
    return (1.0f - (1.0f / ((std::fabs(overStretch) * 0.55f / viewSize) + 1.0f))) * viewSize * sign;
}

// A critically damped spring toward `target` (velocity kept by the caller).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x), which keeps the step stable for long frames.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step went past the target from either side; it then lands on the target with
    // no velocity left, so the spring does not swing.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get())
        return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Ready() const {
    return content && view();
}

// The edges are in the space of the content's layout parent, so comparing them with the view's
// rectangle relies on the view being that parent.
void ScrollRect::ContentSpan(float y, float& lo, float& hi) const {
    RectTransform* c = content.get();
    Rect r = c->rect();
    Vector2 ref = c->AnchorReference(c->ParentRect());
    float scale = c->transform() ? c->transform()->localScale.y : 1.0f;
    float pivotY = ref.y + y;
    lo = pivotY + r.yMin() * scale;
    hi = pivotY + r.yMax() * scale;
}

float ScrollRect::OffsetAt(float y) const {
    if (movementType == MovementType::Unrestricted)
        return 0.0f;
    float lo, hi;
    ContentSpan(y, lo, hi);
    Rect v = view()->rect();
    float size = hi - lo;
    if (size < v.height) {
        // Shorter than the view: it rests where its pivot says (the top for a list anchored there).
        float extra = v.height - size;
        // Pads the span to the view's exact height: a 100 tall content with pivot 1 in a 400 tall
        // view gets all 300 below it, so its top is held to the view's top.
        float pivotY = content->pivot.y;
        lo -= extra * pivotY;
        hi += extra * (1.0f - pivotY);
    }
    // A negative minOffset means a gap below the content, which must move down; a positive
    // maxOffset means a gap above it, which must move up. The tolerance absorbs rounding noise.
    float minOffset = v.yMin() - lo;
    float maxOffset = v.yMax() - hi;
    if (minOffset < -0.001f)
        return minOffset;
    if (maxOffset > 0.001f)
        return maxOffset;
    return 0.0f;
}

float ScrollRect::ContentY() const {
    const float shown = content->anchoredPosition().y;
    // If the position is no longer the one last written here, something else moved the content and
    // that place wins. shownY_ starts as NaN, which equals nothing, so the first call takes the
    // real position.
    return shown == shownY_ ? exactY_ : shown;
}

void ScrollRect::SetContentY(float y) {
    // The content is shown on whole screen pixels (a list that glides by fractions of a pixel blurs
    // its text and must be drawn anew all over each frame); where it really is stays kept, so a slow
    // glide still moves.
    exactY_ = y;
    const Canvas* canvas = content->canvas();
    const float s = canvas ? canvas->scaleFactor() : 0.0f;
    // At scale 1.5, y 10.2 is 15.3 pixels, shown at 15 and so stored as 10. Without a usable
    // scale, y is shown unrounded.
    const float shown = s > 0.0f && std::isfinite(s) ? std::round(y * s) / s : y;
    Vector2 a = content->anchoredPosition();
    shownY_ = shown;
    // Listeners hear only of changes in the shown position, not of fractions gathering in exactY_.
    if (a.y == shown)
        return;
    content->set_anchoredPosition({a.x, shown});
    onValueChanged.Invoke({0.0f, verticalNormalizedPosition()});
}

float ScrollRect::verticalNormalizedPosition() const {
    if (!Ready())
        return 0.0f;
    float lo, hi;
    ContentSpan(content->anchoredPosition().y, lo, hi);
    Rect v = view()->rect();
    float size = hi - lo;
    if (size <= v.height + 0.001f)
        return v.yMin() > lo ? 1.0f : 0.0f;
    // A 1000 tall content in a 400 tall view has 600 hidden below when at the top: 600 / 600 = 1.
    // Content pulled past an end gives values outside 0 to 1.
    return (v.yMin() - lo) / (size - v.height);
}

void ScrollRect::set_verticalNormalizedPosition(float n) {
    if (!Ready())
        return;
    float y = content->anchoredPosition().y;
    float lo, hi;
    ContentSpan(y, lo, hi);
    Rect v = view()->rect();
    float size = hi - lo;
    float wantLo = v.yMin() - Mathf::Clamp01(n) * (size - v.height);
    // The edge moves one for one with y, so the edge's error is also the correction.
    SetContentY(y + (wantLo - lo));
    velocity_ = 0.0f;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = 0.0f;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!Ready() || !isActiveAndEnabled())
        return;
    dragging_ = true;
    // Measured in the view's space, since the content's own space moves along with the drag.
    pointerStartY_ = view()->ScreenToLocal(e.position).y;
    contentStartY_ = ContentY();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !Ready() || !isActiveAndEnabled())
        return;
    // Worked out from the start of the drag rather than step by step, so corrections at the ends
    // do not pile up.
    float y = contentStartY_ + (view()->ScreenToLocal(e.position).y - pointerStartY_);
    float offset = OffsetAt(y);
    y += offset;
    if (movementType == MovementType::Elastic && offset != 0.0f)
        y -= RubberDelta(offset, view()->rect().height);
    SetContentY(y);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ is kept, as the glide starts from it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!Ready() || !isActiveAndEnabled())
        return;
    // Wheel up shows what is above: the content moves down.
    float y = ContentY() - e.scrollDelta.y * scrollSensitivity;
    // Applied in full for Elastic too, so the wheel does not stretch the content past its ends.
    y += OffsetAt(y);
    SetContentY(y);
}

void ScrollRect::LateUpdate() {
    if (!Ready())
        return;
    float dt = Time::unscaledDeltaTime();
    float y = ContentY();
    if (!(dt > 0.0f)) {
        prevY_ = y;
        return;
    }
    float offset = OffsetAt(y);
    if (!dragging_ && (offset != 0.0f || velocity_ != 0.0f)) {
        // Being past an end takes priority over gliding, and the spring takes over the glide's
        // velocity.
        if (movementType == MovementType::Elastic && offset != 0.0f) {
            float speed = velocity_;
            float smooth = inertia ? elasticity * 3.0f : elasticity;
            y = SmoothDamp(y, y + offset, speed, smooth, dt);
            if (std::fabs(speed) < 1.0f)
                speed = 0.0f;
            velocity_ = speed;
        } else if (inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 falls to 135 after one second.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_) < 1.0f)
                velocity_ = 0.0f;
            y += velocity_ * dt;
        } else {
            velocity_ = 0.0f;
        }
        if (movementType == MovementType::Clamped) {
            // Checked again because the glide may have just crossed an end.
            float o = OffsetAt(y);
            if (o != 0.0f) {
                y += o;
                velocity_ = 0.0f;
            }
        }
        SetContentY(y);
    }
    if (dragging_ && inertia) {
        float newVelocity = (y - prevY_) / dt;
        // Blends toward the latest speed, by 20% for a 0.02 s frame, so one jerky frame does not
        // decide the glide and holding still before release lets it fade.
        velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    prevY_ = y;
}

void ScrollRect::OnDisable() {
    // After this, OnDrag is ignored until a new OnBeginDrag.
    dragging_ = false;
    velocity_ = 0.0f;
}

void ScrollRect::OnCloned(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

void ScrollRect::Report(nlohmann::json& entry) const {
    entry["verticalNormalizedPosition"] = verticalNormalizedPosition();
}

}  // namespace engine
