#pragma once

#include "engine/Coroutine.h"
#include "engine/Time.h"

namespace engine {

// Resumes the routine in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().suspendedFrame = Time::frameCount();
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
