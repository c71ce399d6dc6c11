#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderQueue.h"

namespace engine {

class Camera;
class Drawable;
class Light;
class RenderWorldMember;
class Runtime;

// What the runtime's cameras see: the live cameras, lights and drawables of its scenes, each of which
// joined when it was enabled. Build turns them into a frame's render queue: every camera's view, its
// meshes and quads (culled to the view and sorted), the key light.
class RenderWorld {
public:
    explicit RenderWorld(const Runtime& runtime) : runtime_(runtime) {}
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    void AddDrawable(Drawable* d);
    void AddCamera(Camera* c);
    void AddLight(Light* l);
    void Remove(RenderWorldMember* m);

    // Starts `queue` for this frame: brings every drawable's revision up to date, then sets the
    // revisions, the key light and each camera's view (the interface is not the world's: it is left
    // empty). Enough to tell whether the frame looks like the last one.
    void Prepare(RenderQueue& queue);
    // Fills the passes of a prepared queue: what each camera sees, culled and sorted.
    void Collect(RenderQueue& queue) const;

    const std::vector<Drawable*>& drawables() const { return drawables_; }
    // Grows whenever a member comes or goes.
    std::uint64_t structure() const { return structure_; }

private:
    void Changed() {
        ++structure_;
        ordered_ = false;
    }
    // Puts every list into scene order (scenes, then objects depth first, then components).
    void Reorder();
    static RenderQueue::View ViewOf(const Camera& cam);

    const Runtime& runtime_;
    std::vector<Drawable*> drawables_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Camera*> drawOrder_;  // this frame's cameras by depth
    std::uint64_t structure_ = 0;
    bool ordered_ = true;
};

}  // namespace engine
