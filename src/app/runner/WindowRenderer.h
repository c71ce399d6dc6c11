#pragma once

#include <memory>

#include "engine/RenderBackend.h"

namespace runner {

// The renderer of windowed runs, made once the window's GL context is current. Null when it cannot
// start (the run then ends with the reason on stderr).
std::unique_ptr<engine::RenderBackend> MakeWindowRenderer(int drawableWidth, int drawableHeight);

}  // namespace runner
