/*
 * Gives interface graphics their colour fades, hit test and conversion to screen quads. The
 * geometry methods read layout_, so they reflect the last layout pass, while Update moves the tint
 * along on its own.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::CrossFadeColor(const Color& target, float duration) {
    // Written this way round so that a NaN duration also sets the colour at once.
    if (!(duration > 0.0f)) {
        tint_ = tintTo_ = target;
        fadeDuration_ = 0.0f;
        return;
    }
    if (fadeDuration_ > 0.0f && tintTo_ == target)
        return;  // already on its way there
    if (fadeDuration_ == 0.0f && tint_ == target)
        return;
    // A new target starts from the present tint, so a fade redirected midway does not jump.
    tintFrom_ = tint_;
    tintTo_ = target;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = duration;
}

void Graphic::Update() {
    if (fadeDuration_ <= 0.0f)
        return;
    // Unscaled time keeps fades running when game time is slowed or stopped.
    fadeElapsed_ += Time::unscaledDeltaTime();
    float t = Mathf::Clamp01(fadeElapsed_ / fadeDuration_);
    tint_ = Color::Lerp(tintFrom_, tintTo_, t);
    if (t >= 1.0f) {
        tint_ = tintTo_;
        fadeDuration_ = 0.0f;
    }
}

// The clip is tested in screen pixels, the rectangle in local units after undoing the transform,
// so rotated graphics are hit correctly. A negative pass means there is no layout to test.
bool Graphic::Raycast(Vector2 p) const {
    if (layout_.pass < 0)
        return false;
    if (layout_.clipped && !layout_.clip.Contains(p))
        return false;
    Vector3 local = layout_.toScreen.inverse().MultiplyPoint3x4({p.x, p.y, 0.0f});
    return layout_.rect.Contains({local.x, local.y});
}

// Three corners give both edge vectors; their lengths are the size and half their sum leads to the
// centre. A 100 x 50 rectangle at scale 2 becomes 200 x 100 pixels. The command holds the
// unrotated rectangle about that centre, with the angle apart.
UIDrawCommand Graphic::QuadFor(const Rect& r) const {
    const Matrix4x4& m = layout_.toScreen;
    Vector3 p0 = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f});
    Vector3 p1 = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0.0f});
    Vector3 p3 = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0.0f});
    Vector2 ex{p1.x - p0.x, p1.y - p0.y};
    Vector2 ey{p3.x - p0.x, p3.y - p0.y};
    float w = ex.magnitude(), h = ey.magnitude();
    Vector2 c = Vector2{p0.x, p0.y} + (ex + ey) * 0.5f;
    UIDrawCommand cmd;
    cmd.rect = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    float angle = std::atan2(ex.y, ex.x) * Mathf::Rad2Deg;
    // Rounding noise becomes exactly 0, and the sign is turned for the draw command.
    cmd.rotationDegrees = std::fabs(angle) < 1e-4f ? 0.0f : -angle;
    cmd.clipped = layout_.clipped;
    cmd.clip = layout_.clip;
    return cmd;
}

// Length of one local x unit in pixels: 2 at scale 2, whatever the rotation.
float Graphic::pixelScale() const {
    Vector3 x = layout_.toScreen.MultiplyVector({1.0f, 0.0f, 0.0f});
    return Vector2{x.x, x.y}.magnitude();
}

void Graphic::Report(nlohmann::json& entry) const {
    Color c = color;
    entry["color"] = {c.r, c.g, c.b, c.a};
    entry["raycastTarget"] = raycastTarget;
}

}  // namespace engine
