#pragma once

#include <cstdint>
#include <utility>

#include "engine/Matrix4x4.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderWorldMember.h"

namespace engine {

// Something the cameras draw. While it is live the render world asks it every frame to bring its
// revision up to date (Sync) and then to put what each camera sees of it into that camera's pass
// (Collect).
//
// The revision grows whenever the drawable would look different: its setters bump it, and Sync bumps
// it when its place in the world or what it draws from (a mesh, a texture) changed. A new kind of
// drawable is one class: derive from this, bump in the setters, fill the pass in Collect.
class Drawable : public RenderWorldMember {
public:
    std::uint64_t revision() const { return revision_; }

    // Called once a frame before any Collect. The base follows the object's transform; a drawable
    // that draws from other things checks them too (and calls this).
    virtual void Sync();
    // Adds what the camera of `view` sees of this drawable to its pass.
    virtual void Collect(const RenderQueue::View& view, RenderQueue::Pass& pass) const = 0;

protected:
    void Touch() { ++revision_; }
    // A setter's work: takes `value` into `field`, and bumps the revision when that changes it.
    template <class T>
    void Set(T& field, T value) {
        if (field == value)
            return;
        field = std::move(value);
        Touch();
    }
    // The object's local-to-world matrix as of the last Sync.
    const Matrix4x4& worldMatrix() const { return worldMatrix_; }
    void JoinWorld(RenderWorld& world) override;

private:
    std::uint64_t revision_ = 1;
    Matrix4x4 worldMatrix_;
};

}  // namespace engine
