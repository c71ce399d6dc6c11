#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/UIDrawCommand.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class RenderWorld;
class Texture2D;

// What the frame loop asks of a renderer. Each frame the render world's queue is built (every camera's
// view of the loaded scenes, then every canvas's interface) and handed to Draw, unless it would look
// exactly like the frame drawn last: then lastFrameDrawn() is false, the window keeps showing the last
// frame and need not present.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Builds this frame's queue and draws it when it differs from the last one drawn.
    virtual void RenderFrame();
    virtual bool lastFrameDrawn() const { return drawn_; }
    // The next frame is drawn whatever it shows (the window lost its picture, a capture is due).
    virtual void Invalidate() { redraw_ = true; }
    // The frame just rendered, as an RGB24 texture (row 0 at the bottom); false when there is none.
    // Call it after RenderFrame and before the window presents (the frame may be drawn straight into
    // the window's back buffer).
    virtual bool CaptureFrame(Texture2D& out) = 0;
    // The drawable size changed (pixels).
    virtual void Resize(int width, int height) = 0;

    // The world whose cameras are drawn (not owned; null: none, only the interface is drawn).
    // Runtime::SetRenderBackend sets its own.
    void SetWorld(RenderWorld* world) { world_ = world; }
    // Where the interface's draw commands come from (back to front). By default every live canvas.
    using UiSource = std::function<void(std::vector<UIDrawCommand>&)>;
    void SetUiSource(UiSource source) { uiSource_ = std::move(source); }

    // The queue of the frame drawn last (empty before the first).
    const RenderQueue& lastQueue() const { return queues_[last_]; }

protected:
    RenderBackend();
    // Draws one frame's queue.
    virtual void Draw(const RenderQueue&) {}
    // Draws the last frame's queue again (its picture was lost).
    void Redraw();

private:
    RenderWorld* world_ = nullptr;
    UiSource uiSource_;
    RenderQueue queues_[2];
    int last_ = 0;
    bool hasFrame_ = false;
    bool drawn_ = true;
    bool redraw_ = false;
};

}  // namespace engine
