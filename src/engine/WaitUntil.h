#pragma once

#include <functional>

#include "engine/Coroutine.h"

namespace engine {

// Resumes the routine in the first frame (after Update) in which `condition` holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = WaitKind::Until;
        h.promise().until = condition;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
