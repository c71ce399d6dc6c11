/*
 * Reuses passes between frames and compares two frames by their summary values, without looking at
 * meshes or vertices.
 */
#include "engine/render/RenderQueue.h"

namespace engine {

void RenderQueue::Pass::Clear() {
    meshes.clear();
    surfaces.clear();
    layers.clear();
    effects.clear();
    batches.clear();
    vertices.clear();
}

RenderQueue::Pass& RenderQueue::AddPass() {
    if (passCount == passes.size())
        passes.emplace_back();
    Pass& p = passes[passCount++];
    // Clear leaves the old view in place, so the caller must set it.
    p.Clear();
    // The reference holds only until the next AddPass, which may move the vector's elements.
    return p;
}

void RenderQueue::Clear() {
    passCount = 0;
    light = {};
    ui.clear();
    uiTextureRevisions = 0;
    structure = 0;
    revisions = 0;
}

bool RenderQueue::SameAs(const RenderQueue& last) const {
    if (structure != last.structure || revisions != last.revisions || passCount != last.passCount ||
        !(light == last.light) || uiTextureRevisions != last.uiTextureRevisions || ui != last.ui)
        return false;
    for (std::size_t i = 0; i < passCount; ++i)
        if (!(passes[i].view == last.passes[i].view))
            return false;
    return true;
}

}  // namespace engine
