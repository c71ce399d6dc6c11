/*
 * Turns a tree of interface objects into rectangles, clips and a back-to-front list of graphics,
 * then into draw commands. A layout pass starts at a root canvas, fits it to the screen and walks
 * the active children depth first, handing each one a local-to-screen matrix, a rectangle and a
 * clip. Enabled canvases sit in a process-wide registry, from which the static functions take the
 * active roots in sort order. Component lookups are carried between passes by moving entries from
 * one map to another, so an object the walk does not reach loses its entry.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLineCache.h"

namespace engine {

namespace {

// Non-owning pointers in the order canvases were enabled; OnDisable and the destructor both remove
// theirs, so none dangles.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Slack around the clip before a graphic is culled; at a canvas scale of 2 it is 96 pixels.
constexpr float kCullMargin = 48.0f;  // canvas units

// Rectangles that do not meet give zero size, never a negative one: x ranges 0..10 and 20..30 give
// x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// All four corners are transformed because a rotation can make any of them the extreme one.
Rect ScreenBounds(const Matrix4x4& m, const Rect& r) {
    const Vector3 c[4] = {
        m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0}),
        m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0})};
    const Vector2 flat[4] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}};
    return Rect::Around(flat);
}

}  // namespace

void Canvas::ForgetAll() {
    Registry().clear();
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

// Blending in log2 space makes opposite ratios cancel: at match 0.5, twice the reference width and
// half its height give 1 + (-1 - 1) * 0.5 = 0, so scale 1.
float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f))
        return 1.0f;
    float m = Mathf::Clamp01(matchWidthOrHeight);
    float lw = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float lh = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    float s = std::exp2(lw + (lh - lw) * m);
    // With a 540-pixel screen and a minimum of 600 units, the scale is capped at 0.9, which makes
    // the canvas exactly 600 units wide.
    if (minimumSize.x > 0.0f)
        s = std::min(s, static_cast<float>(Screen::width()) / minimumSize.x);
    if (minimumSize.y > 0.0f)
        s = std::min(s, static_cast<float>(Screen::height()) / minimumSize.y);
    // A zero screen dimension sends the logarithm to minus infinity; falling back to 1 keeps the
    // division in size() valid.
    return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    if (!gameObject())
        return true;
    for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>())
            return false;
    return true;
}

void Canvas::OnEnable() {
    // A second entry would lay out and draw the canvas twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end())
        Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    drawOrder_.clear();
}

void Canvas::LateUpdate() {
    if (isRootCanvas())
        UpdateLayout();
}

std::vector<Canvas*> Canvas::LiveCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    // Stable, so canvases with equal sortOrder keep their registry order instead of swapping
    // between frames.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (size_t i = 0; i < out.size(); ++i)
        out[i]->rank_ = static_cast<int>(i);
    return out;
}

bool Canvas::IsShown(const GameObject* go) {
    if (!go || !go->isLive())
        return false;
    bool underCanvas = false;
    for (const GameObject* g = go; g; g = g->parent())
        if (const Canvas* c = g->GetComponent<Canvas>()) {
            if (!c->enabled())
                return false;
            underCanvas = true;
        }
    return underCanvas;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : LiveCanvases())
        c->UpdateLayout();
}

void Canvas::CollectDrawCommands(std::vector<UIDrawCommand>& out) {
    for (Canvas* c : LiveCanvases()) {
        // Laying out again just before reading drawOrder_ means its raw pointers come from the
        // tree as it is now.
        c->UpdateLayout();
        for (Graphic* g : c->drawOrder_)
            g->AppendDrawCommands(out);
    }
}

void Canvas::UpdateLayout() {
    GameObject* go = gameObject();
    if (!go)
        return;
    // A nested canvas has no pass of its own: the request goes up to the root, whose walk covers
    // it.
    if (!isRootCanvas()) {
        for (GameObject* g = go->parent(); g; g = g->parent())
            if (Canvas* c = g->GetComponent<Canvas>(); c && c->isRootCanvas()) {
                c->UpdateLayout();
                return;
            }
        return;
    }
    float s = scaleFactor();
    Vector2 sz = size();
    Transform* t = go->transform();
    t->localPosition = {Screen::width() * 0.5f, Screen::height() * 0.5f, t->localPosition.z};
    t->localRotation = Quaternion::identity();
    t->localScale = {s, s, 1.0f};
    if (RectTransform* rt = go->GetComponent<RectTransform>())
        rt->DriveAsCanvas(sz);

    drawOrder_.clear();
    ++pass_;
    passScale_ = s;
    Matrix4x4 m = Matrix4x4::Translate({Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f}) *
                  Matrix4x4::Scale({s, s, 1.0f});
    // The origin is the canvas centre: a 1080 x 1920 screen at scale 2 gives 540 x 960 units
    // starting at (-270, -480).
    Rect root{-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
    visited_.clear();
    const Node& node = NodeOf(go);
    Visit(go, node, m, root, Clip{});
    // What was not visited this time (destroyed, hidden, moved away) is forgotten.
    nodes_.swap(visited_);
    visited_.clear();
}

// The returned reference stays valid while the recursion adds entries, since an unordered_map does
// not move its elements on rehash.
const Canvas::Node& Canvas::NodeOf(GameObject* go) {
    if (auto it = visited_.find(go); it != visited_.end())
        return it->second;
    const auto& comps = go->components();
    auto build = [&comps](Node& n) {
        n = Node{};
        for (const auto& c : comps) {
            Component* comp = c.get();
            n.components.push_back(comp->token());
            if (auto* r = dynamic_cast<RectTransform*>(comp)) {
                if (!n.rectTransform)
                    n.rectTransform = r;
            } else if (auto* g = dynamic_cast<Graphic*>(comp)) {
                n.graphics.push_back(g);
            } else if (auto* sl = dynamic_cast<Slider*>(comp)) {
                if (!n.slider)
                    n.slider = sl;
            } else if (auto* gr = dynamic_cast<GridLayoutGroup*>(comp)) {
                if (!n.grid)
                    n.grid = gr;
            } else if (auto* m = dynamic_cast<RectMask2D*>(comp)) {
                if (!n.mask)
                    n.mask = m;
            }
        }
    };
    // Extracting moves the whole entry across without copying its vectors.
    auto handle = nodes_.extract(go);
    if (handle.empty()) {
        Node& n = visited_.try_emplace(go).first->second;
        build(n);
        return n;
    }
    Node& kept = handle.mapped();
    // Tokens are compared in order, so adding, removing, replacing or reordering a component
    // rebuilds the entry and no stale component pointer is used.
    bool same = kept.components.size() == comps.size();
    for (size_t i = 0; same && i < comps.size(); ++i)
        same = kept.components[i] == comps[i]->token();
    if (!same)
        build(kept);
    return visited_.insert(std::move(handle)).position->second;
}

// `rect` and `toScreen` are the object's own, already computed by the caller.
void Canvas::Visit(GameObject* go, const Node& node, const Matrix4x4& toScreen, const Rect& rect, Clip clip) {
    RectTransform::Layout l;
    l.rect = rect;
    l.toScreen = toScreen;
    l.clipped = clip.on;
    l.clip = clip.rect;
    l.canvasScale = passScale_;
    l.pass = pass_;
    // Stored before the object's own mask is applied: its RectTransform keeps the clip from above,
    // while its graphics and children get the narrowed one.
    if (node.rectTransform)
        node.rectTransform->StoreLayout(l);

    // Components that place the children come first.
    if (node.slider && node.slider->enabled())
        node.slider->UpdateVisuals();
    if (node.grid && node.grid->enabled())
        node.grid->PlaceChildren(rect);

    if (node.mask && node.mask->enabled()) {
        // The clip is an axis-aligned box, so a rotated mask clips to the box that encloses it.
        Rect bounds = ScreenBounds(toScreen, rect);
        clip.rect = clip.on ? Intersect(clip.rect, bounds) : bounds;
        clip.on = true;
        l.clipped = true;
        l.clip = clip.rect;
    }

    // A graphic wholly outside its clipping rectangle (a tile scrolled away, a page beside the view) is
    // neither drawn nor hit, so a long list costs only what shows. The margin keeps shadows and text
    // that reach beyond their rectangle.
    bool outside = false;
    if (l.clipped && !node.graphics.empty()) {
        const float margin = kCullMargin * passScale_;
        const Rect b = ScreenBounds(toScreen, rect);
        outside = b.xMax() + margin < l.clip.xMin() || b.xMin() - margin > l.clip.xMax() ||
                  b.yMax() + margin < l.clip.yMin() || b.yMin() - margin > l.clip.yMax();
    }
    for (Graphic* g : node.graphics) {
        if (!g->enabled())
            continue;
        // A culled graphic still receives its layout, with depth -1 to mark it as absent from
        // drawOrder_; otherwise the depth is its index there.
        g->SetLayout(l, outside ? -1 : static_cast<int>(drawOrder_.size()));
        if (!outside)
            drawOrder_.push_back(g);
    }

    // Children are visited even when this object's graphics were culled, because they may lie
    // outside its rectangle. Coming after the parent's graphics puts them on top.
    for (const auto& child : go->children()) {
        GameObject* c = child.get();
        if (!c->activeSelf())
            continue;
        Transform* t = c->transform();
        const Node& cn = NodeOf(c);
        if (RectTransform* crt = cn.rectTransform) {
            // The height is fitted before CommitLayout resolves the rectangle, and the transform
            // is read only after that, so the matrix belongs to this pass.
            if (cn.grid && cn.grid->enabled())
                cn.grid->FitHeight(*crt, rect);
            Rect childRect = crt->CommitLayout(rect);
            Matrix4x4 m = toScreen * Matrix4x4::TRS(t->localPosition, t->localRotation, t->localScale);
            // The clip is passed by value, so a mask inside this child does not affect its later
            // siblings.
            Visit(c, cn, m, childRect, clip);
        } else {
            // Without a RectTransform the child passes its parent's rectangle on unchanged, under
            // its own local matrix.
            Visit(c, cn, toScreen * t->localMatrix(), rect, clip);
        }
    }
}

void Canvas::Report(nlohmann::json& entry) const {
    entry["sortOrder"] = sortOrder;
    // Computed from the current screen size, so it can differ from the scale of the last pass.
    entry["scaleFactor"] = scaleFactor();
}

}  // namespace engine
