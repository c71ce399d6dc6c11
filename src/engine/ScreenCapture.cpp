/*
 * Copies out the drawn frame through the current runtime's render backend, and only during the
 * end-of-frame phase.
 */
#include "engine/ScreenCapture.h"

#include "engine/Debug.h"
#include "engine/RenderBackend.h"
#include "engine/Runtime.h"

namespace engine {

bool ScreenCapture::ReadFrame(Texture2D& out) {
    Runtime* rt = Runtime::Current();
    if (!rt || !rt->renderBackend())
        return false;
    // A missing runtime or renderer fails silently above; only a call at the wrong time is logged.
    if (!rt->atEndOfFrame()) {
        Debug::LogError(
            "ScreenCapture::ReadFrame: the frame can only be read at the end of a frame "
            "(from a routine waiting for WaitForEndOfFrame)");
        return false;
    }
    return rt->renderBackend()->CaptureFrame(out);
}

}  // namespace engine
