#pragma once

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

class Canvas;

// The layout rectangle of a user-interface object, kept next to the object's Transform (which still
// holds the hierarchy, scale and rotation). Its rectangle is placed in the parent's rectangle (the
// nearest ancestor with a RectTransform, or the canvas): the anchors are fractions of the parent's
// rectangle, the pivot a fraction of its own, and the anchored position the pivot's offset from the
// anchors' reference point, in canvas units (reference pixels).
//
// The layout writes the pivot's place into Transform::localPosition (x, y), so the object's Transform
// reports where it is on screen; moving the Transform moves the rectangle (the anchored position
// follows at the next layout), and the Transform's scale and rotation apply about the pivot.
class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)

public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};  // size minus the anchors' span

    // The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* go);

    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 p);
    // Lower-left corner relative to the lower-left anchor, and upper-right relative to the upper-right.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 v);

    // The rectangle in the object's own space (the pivot at the origin), from the current anchors,
    // sizes and the canvas.
    Rect rect() const;
    Vector2 size() const;
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // Shorthands for building screens.
    // Fills the parent, inset by `left`, `bottom`, `right`, `top`.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors and pivot at the same point of the parent (e.g. (0.5, 1) top centre), a fixed size, and
    // the pivot at `position` from that point.
    void Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size);

    // Where the rectangle is on screen now (pixels), its corners in the order lower-left, upper-left,
    // upper-right, lower-right, and whether a screen point lies inside it.
    Rect ScreenRect() const;
    // Where `go`'s rectangle is in the window now, in pixels from the window's top-left corner (x right,
    // y down, as script positions and the scene dump give them): the box around its screen corners.
    // An object without a RectTransform has none (an empty rectangle). The one place that turns an
    // interface element into window pixels, for the dump, scripted clicks and the layout check.
    static Rect WindowRect(const GameObject* go);
    void GetScreenCorners(Vector2 corners[4]) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A screen point in the rectangle's own space (the space of rect()).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    // Local space to screen pixels, as of now.
    Matrix4x4 localToScreenMatrix() const;

    // The canvas this rectangle belongs to (the nearest ancestor canvas), or null.
    Canvas* canvas() const;

    void Report(nlohmann::json& entry) const override;

    // ---- the layout's bookkeeping (used by Canvas and the layout components) ----
    struct Layout {
        Rect rect;             // own space
        Matrix4x4 toScreen;    // own space to screen pixels
        bool clipped = false;  // inside a clipping rectangle
        Rect clip;             // screen pixels
        float canvasScale = 1.0f;
        long long pass = -1;  // which layout pass wrote it
    };
    const Layout& layout() const { return layout_; }
    // Sets the pivot's place from the parent's rectangle and stores the results; returns the rectangle.
    Rect CommitLayout(const Rect& parentRect);
    void StoreLayout(const Layout& l) { layout_ = l; }
    // The anchor reference point in the parent's space for a parent rectangle.
    Vector2 AnchorReference(const Rect& parentRect) const;
    Vector2 SizeIn(Vector2 parentSize) const;
    // The parent's rectangle (own space of the parent), computed from the current values.
    Rect ParentRect() const;
    // The canvas drives the rectangle of its own object.
    void DriveAsCanvas(Vector2 canvasSize);

private:
    Vector2 anchored_{};
    Vector2 lastLocal_{};      // what the layout last wrote into Transform::localPosition
    Vector2 lastReference_{};  // the anchor reference point it used
    Layout layout_;
};

}  // namespace engine
