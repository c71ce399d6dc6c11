#include "app/runner/WindowRenderer.h"

#include <cstdlib>
#include <cstring>

#include "engine/Debug.h"
#include "platform/gl/GlRenderer.h"

namespace runner {

std::unique_ptr<engine::RenderBackend> MakeWindowRenderer(int drawableWidth, int drawableHeight) {
    // >>> The one place the window's renderer is chosen.
    auto renderer = std::make_unique<platform::GlRenderer>(drawableWidth, drawableHeight);
    // TURNERY_RENDER_PLAIN=1 draws every frame whole, the plain way, without the renderer's
    // work-saving features (to compare pictures, or to rule them out when something looks wrong).
    if (const char* plain = std::getenv("TURNERY_RENDER_PLAIN"); plain && std::strcmp(plain, "1") == 0) {
        renderer->SetFeatures({false, false, false});
        engine::Debug::Log("renderer: TURNERY_RENDER_PLAIN=1, frames drawn the plain way");
    }
    return renderer;
}

}  // namespace runner
