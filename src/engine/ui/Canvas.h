#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Matrix4x4.h"
#include "engine/Rect.h"
#include "engine/UIDrawCommand.h"
#include "engine/Vector2.h"

namespace engine {

class Graphic;
class GameObject;
class GridLayoutGroup;
class RectMask2D;
class RectTransform;
class Slider;
struct ObjectToken;

// A screen-space overlay: the root of a user interface drawn over the 3D view. Its children are laid
// out in canvas units: with ScaleWithScreenSize the canvas is `referenceResolution` scaled to fit the
// screen, matching its width, its height or a blend (matchWidthOrHeight 0 = width, 1 = height), so a
// layout made for 540 x 960 fills any window. Canvases draw in order of `sortOrder` (higher on top),
// each one back to front in hierarchy order (a child over its parent, a later sibling over an earlier
// one). A canvas under another canvas is part of the outer one.
class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas)
    // Drops every registered instance (ProcessState::Reset).
    friend class ProcessState;
    static void ForgetAll();

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{540.0f, 960.0f};
    float matchWidthOrHeight = 0.5f;
    // The fewest canvas units the canvas keeps across and down (0: no floor): on a screen narrower or
    // shorter than the match gives, the canvas scales down further instead, so a layout made for the
    // reference width still fits a narrow phone and its cards a phone on its side.
    Vector2 minimumSize{0.0f, 0.0f};
    float constantScaleFactor = 1.0f;  // for ConstantPixelSize
    int sortOrder = 0;

    Canvas() = default;
    // A copy (Instantiate) takes the settings, not the last layout.
    Canvas(const Canvas& o)
        : Behaviour(o),
          scaleMode(o.scaleMode),
          referenceResolution(o.referenceResolution),
          matchWidthOrHeight(o.matchWidthOrHeight),
          minimumSize(o.minimumSize),
          constantScaleFactor(o.constantScaleFactor),
          sortOrder(o.sortOrder) {}
    ~Canvas() override;

    // Canvas units to screen pixels.
    float scaleFactor() const;
    // The canvas's size in canvas units.
    Vector2 size() const;
    bool isRootCanvas() const;

    // Lays out this canvas's tree: rectangles, grids, sliders, clipping, drawing order.
    void UpdateLayout();
    // The graphics of the last layout in drawing order (back to front).
    const std::vector<Graphic*>& drawOrder() const { return drawOrder_; }
    int rank() const { return rank_; }

    // Whether `go` is on screen as far as the hierarchy goes: in a loaded scene, active in the
    // hierarchy, and under a canvas whose every canvas up to the root is enabled.
    static bool IsShown(const GameObject* go);

    // Lays out every live root canvas.
    static void ForceUpdateCanvases();
    // Every live root canvas in drawing order (lowest sort order first).
    static std::vector<Canvas*> LiveCanvases();
    // Every live canvas's graphics, back to front, as draw commands in screen pixels. The renderer
    // calls this after the 3D pass every frame.
    static void CollectDrawCommands(std::vector<UIDrawCommand>& out);

    void OnEnable() override;
    void OnDisable() override;
    // Lays the canvas out after the frame's updates, so the Transforms of its objects tell where they
    // are on screen even when nothing draws (headless runs).
    void LateUpdate() override;
    void Report(nlohmann::json& entry) const override;

private:
    struct Clip {
        bool on = false;
        Rect rect;
    };
    // What an object carries that the layout cares about, worked out once and kept while the object's
    // component list stays the same (finding it anew costs a type test per component and object).
    struct Node {
        std::vector<std::shared_ptr<ObjectToken>> components;  // held, so a match means the same ones
        RectTransform* rectTransform = nullptr;
        Slider* slider = nullptr;
        GridLayoutGroup* grid = nullptr;
        RectMask2D* mask = nullptr;
        std::vector<Graphic*> graphics;
    };
    const Node& NodeOf(GameObject* go);
    void Visit(GameObject* go, const Node& node, const Matrix4x4& toScreen, const Rect& rect, Clip clip);

    std::unordered_map<const GameObject*, Node> nodes_;
    std::unordered_map<const GameObject*, Node> visited_;

    std::vector<Graphic*> drawOrder_;
    int rank_ = 0;
    long long pass_ = 0;
    float passScale_ = 1.0f;
};

}  // namespace engine
