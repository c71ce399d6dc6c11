/*
 * Keeps the live drawables, cameras and lights and turns them into a frame's queue in two steps.
 * Prepare settles scene order, syncs the drawables and sets up one pass per camera; Collect then
 * lets every drawable fill those passes, and sorts meshes and layers. Collect must follow Prepare
 * on the same queue, as it needs the views and synced state from there. Joining or leaving bumps
 * the structure count and makes the next Prepare reorder the lists.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Drawable.h"

namespace engine {

RenderWorld::~RenderWorld() {
    // Members keep a plain pointer to this world and would otherwise call Remove on it later, from
    // OnDisable or their destructor.
    for (Drawable* d : drawables_)
        d->ForgetWorld();
    for (Camera* c : cameras_)
        c->ForgetWorld();
    for (Light* l : lights_)
        l->ForgetWorld();
}

void RenderWorld::AddDrawable(Drawable* d) {
    drawables_.push_back(d);
    Changed();
}

void RenderWorld::AddCamera(Camera* c) {
    cameras_.push_back(c);
    Changed();
}

void RenderWorld::AddLight(Light* l) {
    lights_.push_back(l);
    Changed();
}

namespace {
// Compares addresses and calls nothing on the member, which may come here from its base destructor
// with its derived part already gone.
template <class T>
bool Erase(std::vector<T*>& list, const RenderWorldMember* m) {
    auto it = std::find(list.begin(), list.end(), m);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}
}  // namespace

void RenderWorld::Remove(RenderWorldMember* m) {
    if (Erase(drawables_, m) || Erase(cameras_, m) || Erase(lights_, m))
        Changed();
}

void RenderWorld::Reorder() {
    ordered_ = true;
    // Ranks count up in walk order: two components on the first object get 0 and 1, the next
    // object's first gets 2.
    std::unordered_map<const Component*, std::size_t> rank;
    for (Scene* s : runtime_.scenes()) {
        if (!s)
            continue;
        for (GameObject* g : s->AllObjects())
            for (const auto& c : g->components())
                rank.emplace(c.get(), rank.size());
    }
    auto order = [&rank](auto& list) {
        std::stable_sort(list.begin(), list.end(), [&rank](const Component* a, const Component* b) {
            auto ra = rank.find(a), rb = rank.find(b);
            // A member found in no scene ranks behind all others; several such keep their order,
            // as the sort is stable.
            const std::size_t none = rank.size();
            return (ra == rank.end() ? none : ra->second) < (rb == rank.end() ? none : rb->second);
        });
    };
    order(drawables_);
    order(cameras_);
    order(lights_);
}

RenderQueue::View RenderWorld::ViewOf(const Camera& cam) {
    RenderQueue::View v;
    v.camera = cam.memberId();
    v.viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    const Transform* t = cam.transform();
    v.position = t->position();
    v.right = t->right();
    v.up = t->up();
    v.pixelRect = cam.pixelRect();
    v.clearFlags = cam.clearFlags;
    v.background = cam.backgroundColor;
    v.backgroundBottom = cam.backgroundBottomColor;
    return v;
}

void RenderWorld::Prepare(RenderQueue& queue) {
    queue.Clear();
    if (!ordered_)
        Reorder();
    queue.structure = structure_;
    for (Drawable* d : drawables_) {
        d->Sync();
        // Revisions only grow, so with an unchanged set of drawables an equal sum means that none
        // changed: 3 + 5 cannot come back as 4 + 4.
        queue.revisions += d->revision();
    }
    if (!lights_.empty()) {
        // Only the first light in scene order counts; without one, Clear has left the light not
        // present.
        const Light& l = *lights_.front();
        queue.light = {true,        l.transform()->forward(), l.color,       l.intensity,
                       l.fillColor, l.fillIntensity,          l.ambientColor};
    }
    // By depth; equal depths in scene order.
    drawOrder_ = cameras_;
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* cam : drawOrder_)
        queue.AddPass().view = ViewOf(*cam);
}

void RenderWorld::Collect(RenderQueue& queue) const {
    for (RenderQueue::Pass& pass : queue) {
        for (const Drawable* d : drawables_)
            d->Collect(pass.view, pass);
        std::stable_sort(pass.meshes.begin(), pass.meshes.end(),
                         [](const RenderQueue::MeshItem& a, const RenderQueue::MeshItem& b) {
                             // Opaque meshes at 9 and 4 with blended ones at 2 and 6 come out as
                             // 4, 9, 6, 2.
                             if (a.blended != b.blended)
                                 return !a.blended;
                             return a.blended ? a.distance > b.distance : a.distance < b.distance;
                         });
        std::stable_sort(pass.layers.begin(), pass.layers.end(),
                         [](const RenderQueue::QuadLayer& a, const RenderQueue::QuadLayer& b) {
                             // Order 0 at distances 5 and 8 with order 1 at 20 comes out as 8, 5,
                             // 20.
                             if (a.order != b.order)
                                 return a.order < b.order;
                             return a.distance > b.distance;
                         });
    }
}

}  // namespace engine
