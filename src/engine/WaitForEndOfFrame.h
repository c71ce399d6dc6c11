#pragma once

#include "engine/Coroutine.h"
#include "engine/Time.h"

namespace engine {

// Resumes the routine once this frame has been rendered (next frame's end when already past it).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().suspendedFrame = Time::frameCount();
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
