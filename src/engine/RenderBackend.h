#pragma once

#include <memory>

namespace engine {

class Texture2D;

// What the frame loop asks of a renderer. The GL renderer draws every camera's view of the loaded
// scenes and then every canvas; the headless one draws nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the current state of the loaded scenes into the back buffer. A renderer may leave a frame
    // that would look exactly like the last one undrawn (lastFrameDrawn() false): the window then
    // keeps showing the last frame and need not present.
    virtual void RenderFrame() = 0;
    virtual bool lastFrameDrawn() const { return true; }
    // The next frame is drawn whatever it shows (the window lost its picture, a capture is due).
    virtual void Invalidate() {}
    // The frame just rendered, as an RGB24 texture (row 0 at the bottom); false when there is none.
    // Call it after RenderFrame and before the window presents (the frame may be drawn straight into
    // the window's back buffer).
    virtual bool CaptureFrame(Texture2D& out) = 0;
    // The drawable size changed (pixels).
    virtual void Resize(int width, int height) = 0;
};

}  // namespace engine
