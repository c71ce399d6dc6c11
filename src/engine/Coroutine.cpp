/*
 * Manages the lifetime of coroutine frames, which stay suspended at their end until a Coroutine or
 * CoroutineState destroys them.
 */
#include "engine/Coroutine.h"

#include <exception>

#include "engine/Debug.h"

namespace engine {

// Logs instead of rethrowing, so a failing routine simply ends and its resumer carries on.
void Coroutine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("routine ended by an unknown exception");
    }
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
    if (this != &o) {
        if (h_)
            h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (h_)
        h_.destroy();
}

CoroutineState::~CoroutineState() {
    Kill();
}

void CoroutineState::Kill() {
    done = true;
    owner = nullptr;
    if (handle) {
        auto h = handle;
        // Cleared before destroy, because destructors of the routine's locals may lead back into
        // Kill.
        handle = {};
        h.destroy();
    }
}

}  // namespace engine
