/*
 * Converts between anchors, pivot and offsets, the object's Transform and screen pixels. The
 * anchored position lives both here and, added to the last anchor reference point, in
 * Transform::localPosition; comparing the two shows when other code has moved the Transform.
 * Rectangles and screen matrices are worked out on demand by climbing the parents, so they reflect
 * current values, while CommitLayout is the step that takes up a new parent rectangle and writes
 * the Transform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}

// The outermost canvas at or above `go`.
Canvas* RootCanvasOf(const GameObject* go) {
    Canvas* found = nullptr;
    // The climb does not stop at the first canvas; each one further up replaces the last, leaving
    // the outermost.
    for (const GameObject* g = go; g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>())
            found = c;
    return found;
}

// Canvas space has its origin in the middle of the canvas.
Rect CanvasRect(const Canvas& c) {
    Vector2 s = c.size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

Matrix4x4 CanvasMatrix(const Canvas& c) {
    float s = c.scaleFactor();
    // The right-hand factor applies first: canvas units are scaled to pixels, then moved to the
    // middle of the screen. With scale 2 on a 1920x1080 screen, (10, 0) lands on (980, 540).
    return Matrix4x4::Translate({Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f}) *
           Matrix4x4::Scale({s, s, 1.0f});
}

// The rectangle of `go` in its own space: its RectTransform's, the canvas's for a root canvas, or
// (for a plain object) its parent's.
Rect RectOf(const GameObject* go) {
    if (!go)
        return {};
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->isRootCanvas())
        return CanvasRect(*c);
    if (RectTransform* rt = go->GetComponent<RectTransform>())
        return rt->rect();
    return RectOf(go->parent());
}

}  // namespace

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go)
        return nullptr;
    if (RectTransform* rt = go->GetComponent<RectTransform>())
        return rt;
    return go->AddComponent<RectTransform>();
}

Vector2 RectTransform::anchoredPosition() const {
    Transform* t = transform();
    // A difference from the value last written means the Transform was moved directly, and the
    // move wins over the stored position. With reference (100, 0) and localPosition now (130, 0),
    // the result is (30, 0).
    if (t && XY(t->localPosition) != lastLocal_)
        return XY(t->localPosition) - lastReference_;  // someone moved the Transform
    return anchored_;
}

// Uses the reference point of the last layout, which is zero before the first one; CommitLayout
// later corrects the Transform for the real parent. Depth (z) is left alone.
void RectTransform::set_anchoredPosition(Vector2 p) {
    anchored_ = p;
    Vector2 local = lastReference_ + p;
    if (Transform* t = transform()) {
        t->localPosition.x = local.x;
        t->localPosition.y = local.y;
    }
    // Has to match what was written above, or the getter would take this write for an outside
    // move.
    lastLocal_ = local;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta, pivot);
}

void RectTransform::set_offsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta -= offset;
    set_anchoredPosition(anchoredPosition() + Mul(offset, Vector2::one() - pivot));
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta, Vector2::one() - pivot);
}

// The mirror case: the lower-left corner stays, so the pivot moves by its own fraction of the
// change.
void RectTransform::set_offsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta += offset;
    set_anchoredPosition(anchoredPosition() + Mul(offset, pivot));
}

// With the anchors together the span is zero and sizeDelta is the size itself; with them apart the
// size follows the parent.
Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    return Mul(parentSize, anchorMax - anchorMin) + sizeDelta;
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The reference point lies between the anchors at the pivot's fraction: anchors 0 and 1 with
    // pivot 0.5 give the parent's middle.
    Vector2 f = anchorMin + Mul(anchorMax - anchorMin, pivot);
    return parentRect.position() + Mul(parentRect.size(), f);
}

Rect RectTransform::ParentRect() const {
    return gameObject() ? RectOf(gameObject()->parent()) : Rect{};
}

// Nothing is cached: each call climbs through ParentRect until it reaches a root canvas or runs
// out of parents, so its cost grows with depth.
Rect RectTransform::rect() const {
    if (gameObject())
        if (Canvas* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas())
            return CanvasRect(*c);
    Vector2 s = SizeIn(ParentRect().size());
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::size() const {
    return rect().size();
}

// Solves SizeIn for sizeDelta on one axis. The anchored position is not touched, so the rectangle
// grows or shrinks about its pivot.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float s) {
    Vector2 parent = ParentRect().size();
    if (horizontal)
        sizeDelta.x = s - parent.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = s - parent.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // With stretched anchors the offsets are the insets.
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot's distance from the same fraction of the uninset parent. With left 10, right 30
    // and pivot 0.5 it is 10 - 20 = -10: the centre shifts left by 10.
    Vector2 a{left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y};
    set_anchoredPosition(a);
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 position, Vector2 s) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = s;
    set_anchoredPosition(position);
}

Matrix4x4 RectTransform::localToScreenMatrix() const {
    std::vector<const GameObject*> chain;
    const GameObject* canvasObject = nullptr;
    Canvas* root = RootCanvasOf(gameObject());
    // Gathers the objects from this one up to, but not including, the root canvas's object, whose
    // place is taken by CanvasMatrix.
    for (const GameObject* g = gameObject(); g; g = g->parent()) {
        if (root && g == root->gameObject()) {
            canvasObject = g;
            break;
        }
        chain.push_back(g);
    }
    if (!canvasObject)
        return transform() ? transform()->localToWorldMatrix() : Matrix4x4::identity();
    Matrix4x4 m = CanvasMatrix(*root);
    // Runs from the outermost object inwards, since each matrix maps an object's space into its
    // parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject* g = *it;
        Transform* t = g->transform();
        if (RectTransform* rt = g->GetComponent<RectTransform>()) {
            // Worked out from the current anchors instead of read from localPosition, so changes
            // made since the last layout already count. Depth, rotation and scale still come from
            // the Transform.
            Vector2 p = rt->AnchorReference(rt->ParentRect()) + rt->anchoredPosition();
            m = m * Matrix4x4::TRS({p.x, p.y, t->localPosition.z}, t->localRotation, t->localScale);
        } else {
            m = m * t->localMatrix();
        }
    }
    return m;
}

void RectTransform::GetScreenCorners(Vector2 corners[4]) const {
    Matrix4x4 m = localToScreenMatrix();
    Rect r = rect();
    corners[0] = XY(m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}));
    corners[1] = XY(m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0.0f}));
    corners[2] = XY(m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}));
    corners[3] = XY(m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0.0f}));
}

Rect RectTransform::ScreenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    // For a rotated rectangle this box is larger than the rectangle itself.
    return Rect::Around(c);
}

Rect RectTransform::WindowRect(const GameObject* go) {
    const RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt)
        return {};
    Rect r = rt->ScreenRect();
    // Flips y, so the top edge becomes the box's y: on a screen 1080 high, y 100 and height 50
    // give 1080 - 150 = 930.
    return {r.x, static_cast<float>(Screen::height()) - r.yMax(), r.width, r.height};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    return XY(localToScreenMatrix().inverse().MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0.0f}));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // Testing in local space keeps the answer exact under rotation, where the box from ScreenRect
    // would take in too much.
    return rect().Contains(ScreenToLocal(screenPoint));
}

Canvas* RectTransform::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

Rect RectTransform::CommitLayout(const Rect& parentRect) {
    // Has to be read before lastReference_ changes, because an outside move of the Transform is
    // measured against the old reference. The setter below then writes the same anchored position
    // against the new one.
    Vector2 a = anchoredPosition();
    Vector2 ref = AnchorReference(parentRect);
    anchored_ = a;
    lastReference_ = ref;
    set_anchoredPosition(a);
    Vector2 s = SizeIn(parentRect.size());
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::DriveAsCanvas(Vector2 canvasSize) {
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    sizeDelta = canvasSize;
    // With a zero reference and both stored positions copied from the Transform, the canvas
    // object's position is taken as it is and the getter sees no outside move.
    lastReference_ = {};
    if (Transform* t = transform())
        lastLocal_ = anchored_ = XY(t->localPosition);
}

void RectTransform::Report(nlohmann::json& entry) const {
    Vector2 a = anchoredPosition();
    entry["anchoredPosition"] = {a.x, a.y};
    entry["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
}

}  // namespace engine
