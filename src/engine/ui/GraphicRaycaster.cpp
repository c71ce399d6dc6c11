/*
 * Turns a screen point into hits on the graphics of one canvas, and keeps a process-wide list of
 * the enabled raycasters. Enabling adds a raycaster to that list; disabling or destroying it takes
 * it out. A raycast first brings the outermost canvas's layout up to date, then walks that
 * canvas's draw order backwards, so the topmost hit comes first. Hits are appended, and what the
 * vector already holds stays.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

namespace {
std::vector<GraphicRaycaster*>& Registry() {
    static std::vector<GraphicRaycaster*> all;
    return all;
}

bool IsUnder(const GameObject* go, const GameObject* root) {
    for (const GameObject* g = go; g; g = g->parent())
        if (g == root)
            return true;
    return false;
}
}  // namespace

void GraphicRaycaster::ForgetAll() {
    Registry().clear();
}

GraphicRaycaster::~GraphicRaycaster() {
    // Erasing an entry that OnDisable has already removed does nothing.
    std::erase(Registry(), this);
}

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() {
    return Registry();
}

void GraphicRaycaster::OnEnable() {
    // The search keeps a repeated enable from listing the raycaster twice, which would double its
    // hits for anyone walking All().
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end())
        Registry().push_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase(Registry(), this);
}

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Raycast(eventData.position, out);
}

void GraphicRaycaster::Raycast(Vector2 p, std::vector<RaycastResult>& out) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled() || !isActiveAndEnabled())
        return;
    // Layout and draw order are taken from the outermost canvas, so a raycaster on a nested canvas
    // has to climb there first.
    Canvas* root = c;
    for (GameObject* g = c->gameObject()->parent(); g; g = g->parent())
        if (Canvas* outer = g->GetComponent<Canvas>())
            root = outer;
    root->UpdateLayout();
    const std::vector<Graphic*>& order = root->drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->enabled())
            continue;
        // The root's draw order also holds graphics outside a nested canvas; those are not this
        // raycaster's to report.
        if (root != c && !IsUnder(g->gameObject(), c->gameObject()))
            continue;
        if (!g->Raycast(p))
            continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.module = this;
        r.depth = g->depth();
        r.sortingOrder = root->sortOrder;
        r.canvasRank = root->rank();
        r.screenPosition = p;
        out.push_back(r);
    }
}

}  // namespace engine
