/*
 * Each frame's queue is built in whichever of two buffers was not drawn last, compared with the
 * drawn one, and swapped in only when a draw is needed.
 */
#include "engine/RenderBackend.h"

#include "engine/Texture2D.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"

namespace engine {

RenderBackend::RenderBackend() : uiSource_(&Canvas::CollectDrawCommands) {}

void RenderBackend::RenderFrame() {
    RenderQueue& queue = queues_[1 - last_];
    if (world_)
        world_->Prepare(queue);
    else
        queue.Clear();
    if (uiSource_)
        uiSource_(queue.ui);
    for (const UIDrawCommand& c : queue.ui)
        if (c.texture)
            queue.uiTextureRevisions += c.texture->revision();
    if (hasFrame_ && !redraw_ && queue.SameAs(queues_[last_])) {
        drawn_ = false;
        return;
    }
    // Collect waits until the comparison has failed, so a skipped frame never reaches it.
    if (world_)
        world_->Collect(queue);
    hasFrame_ = true;
    redraw_ = false;
    drawn_ = true;
    last_ = 1 - last_;
    Draw(queue);
}

void RenderBackend::Redraw() {
    redraw_ = false;
    drawn_ = true;
    Draw(queues_[last_]);
}

}  // namespace engine
