#include "app/runner/WindowRenderer.h"

#include "platform/gl/GlRenderer.h"

namespace runner {

std::unique_ptr<engine::RenderBackend> MakeWindowRenderer(int drawableWidth, int drawableHeight) {
    // >>> The one place the window's renderer is chosen.
    return std::make_unique<platform::GlRenderer>(drawableWidth, drawableHeight);
}

}  // namespace runner
