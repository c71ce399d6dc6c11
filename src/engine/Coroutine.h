#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's C++ library has the coroutine support under its pre-standard name.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <functional>
#include <memory>

namespace engine {

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until, Routine };

struct CoroutineState;

// A routine that waits across frames: a C++ coroutine returning Coroutine, started with
// Behaviour::StartCoroutine and driven by the engine's frame loop:
//     engine::Coroutine Blink() { co_await engine::WaitForSeconds{0.2f}; ... }
class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;                  // game time, for Seconds
        long long suspendedFrame = 0;           // frame number at suspension, for NextFrame/EndOfFrame
        std::function<bool()> until;            // for Until
        std::shared_ptr<CoroutineState> child;  // for Routine

        Coroutine get_return_object() {
            return Coroutine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

// One running routine, shared between the scheduler and the handles given out for it.
struct CoroutineState {
    Coroutine::Handle handle;
    class Behaviour* owner = nullptr;
    bool done = false;
    bool isInvoke = false;
    bool running = false;
    ~CoroutineState();
    void Kill();  // ends the routine without resuming it
};

// Names a started routine so it can be stopped, or awaited by another routine.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::shared_ptr<CoroutineState> s) : state_(std::move(s)) {}
    bool done() const { return !state_ || state_->done; }
    const std::shared_ptr<CoroutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = WaitKind::Routine;
        h.promise().child = state_;
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<CoroutineState> state_;
};

}  // namespace engine
