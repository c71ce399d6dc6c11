/*
 * Copies the transform's matrix into the drawable's cache and bumps the revision only when the
 * matrix differs, so an unmoved object keeps its revision.
 */
#include "engine/render/Drawable.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Drawable::JoinWorld(RenderWorld& world) {
    world.AddDrawable(this);
}

void Drawable::Sync() {
    if (Transform* t = transform()) {
        const Matrix4x4 m = t->localToWorldMatrix();
        if (!(m == worldMatrix_)) {
            worldMatrix_ = m;
            Touch();
        }
    }
}

}  // namespace engine
