#pragma once

#include "engine/RenderBackend.h"

namespace platform {

// The renderer of runs without a window: draws nothing and has no frame to capture.
class HeadlessRenderer final : public engine::RenderBackend {
public:
    void RenderFrame() override { ++frames_; }
    bool CaptureFrame(engine::Texture2D&) override { return false; }
    void Resize(int, int) override {}
    long long framesRendered() const { return frames_; }

private:
    long long frames_ = 0;
};

}  // namespace platform
