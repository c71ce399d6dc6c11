#pragma once

#include "engine/Coroutine.h"
#include "engine/Time.h"

namespace engine {

// Resumes the routine in the first frame whose game time has moved on by at least `seconds`.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = WaitKind::Seconds;
        h.promise().resumeAt = Time::timeAsDouble() + static_cast<double>(seconds);
        h.promise().suspendedFrame = Time::frameCount();
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
