#pragma once

#include "engine/Color.h"
#include "engine/RenderBackend.h"

namespace platform {

// A renderer that only clears the window to the background colour; it stands in until the scenes are
// drawn. Needs the window's GL context to be current.
class SdlClearRenderer final : public engine::RenderBackend {
public:
    SdlClearRenderer(int width, int height) : width_(width), height_(height) {}

    void RenderFrame() override;
    // Reads the back buffer (call after RenderFrame and before the window presents it).
    bool CaptureFrame(engine::Texture2D& out) override;
    void Resize(int width, int height) override;

    // A warm light wood tone.
    static constexpr engine::Color kBackground{0.93f, 0.86f, 0.74f, 1.0f};

private:
    int width_;
    int height_;
};

}  // namespace platform
