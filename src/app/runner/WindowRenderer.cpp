#include "app/runner/WindowRenderer.h"

#include "platform/sdl/SdlClearRenderer.h"

namespace runner {

std::unique_ptr<engine::RenderBackend> MakeWindowRenderer(int drawableWidth, int drawableHeight) {
    // >>> The one place the window's renderer is chosen: the clear-only renderer until the GL renderer
    // >>> (src/platform/gl) replaces this line.
    return std::make_unique<platform::SdlClearRenderer>(drawableWidth, drawableHeight);
}

}  // namespace runner
