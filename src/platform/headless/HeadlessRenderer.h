#pragma once

#include "engine/RenderBackend.h"

namespace platform {

// The renderer of runs without a window: it builds every frame's queue like the GL renderer (so which
// frames would be drawn, and what each camera would draw, can be checked without GL), draws nothing
// and has no frame to capture.
class HeadlessRenderer final : public engine::RenderBackend {
public:
    bool CaptureFrame(engine::Texture2D&) override { return false; }
    void Resize(int, int) override { Invalidate(); }
    // The frames that differed from the one before them.
    long long framesDrawn() const { return frames_; }

protected:
    void Draw(const engine::RenderQueue&) override { ++frames_; }

private:
    long long frames_ = 0;
};

}  // namespace platform
