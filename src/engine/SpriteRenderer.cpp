/*
 * Turns one sprite into one quad for the render queue. Sync compares the texture's revision with
 * the last one seen and touches the drawable when it differs, so applied pixel changes count as a
 * change; Collect then submits the quad under the current revision.
 */
#include "engine/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/QuadBuilder.h"

namespace engine {

void SpriteRenderer::Sync() {
    Drawable::Sync();
    // Revision 0 also stands for a missing sprite or texture.
    const std::uint64_t r = sprite_ && sprite_->texture() ? sprite_->texture()->revision() : 0;
    if (r != textureRevision_) {
        textureRevision_ = r;
        Touch();
    }
}

void SpriteRenderer::Collect(const RenderQueue::View& view, RenderQueue::Pass& pass) const {
    if (!sprite_)
        return;
    QuadBuilder quads(view, pass, RenderQueue::QuadShade::Sprite);
    quads.SpriteQuad(*sprite_, worldMatrix(), Vector3::zero(), flipX_, flipY_, color_);
    quads.Finish(memberId(), revision(), sortingOrder_,
                 Vector3::Distance(transform()->position(), view.position));
}

void SpriteRenderer::Report(nlohmann::json& entry) const {
    entry["sprite"] = sprite_ ? sprite_->name : "";
    entry["color"] = {color_.r, color_.g, color_.b, color_.a};
    entry["sortingOrder"] = sortingOrder_;
}

}  // namespace engine
