/*
 * Turns an object's liveness and the enabled flag into lifecycle callbacks. UpdateLiveness
 * compares the wanted state with live_ and acts only on a difference, so calling it again with
 * nothing changed does nothing. Coroutines and delayed calls are held by the current Runtime under
 * this behaviour, and a filter tells the two kinds apart.
 */
#include "engine/Behaviour.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WaitForSeconds.h"

namespace engine {

namespace {
// `fn` is taken by value so the coroutine frame owns it across the wait.
Coroutine DelayedCall(std::function<void()> fn, float delay) {
    co_await WaitForSeconds{delay};
    fn();
}
}  // namespace

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

// Runs no OnDisable or OnDestroy: from a base destructor a virtual call no longer reaches the
// derived class, so RunDestroy must come first for those.
Behaviour::~Behaviour() {
    if (Runtime* rt = Runtime::Current()) {
        if (live_)
            rt->Unregister(this);
        rt->StopRoutines(this, Runtime::RoutineFilter::All);
        rt->ForgetBehaviour(this);
    }
}

void Behaviour::set_enabled(bool e) {
    if (enabled_ == e)
        return;
    enabled_ = e;
    UpdateLiveness();
}

void Behaviour::UpdateLiveness() {
    if (destroyed_)
        return;
    GameObject* go = gameObject();
    bool objectLive = go && go->isLive();
    Runtime* rt = Runtime::Current();
    if (objectLive && rt && rt->DeferringAwake()) {
        rt->DeferLiveness(this);
        return;
    }
    if (objectLive && !awoken_) {
        // Set before the call, so an UpdateLiveness triggered from inside Awake cannot run it
        // twice. Awake may also destroy or deactivate its own object, hence the fresh checks after
        // it.
        awoken_ = true;
        Awake();
        if (destroyed_)
            return;
        objectLive = go->isLive();
    }
    bool want = objectLive && enabled_;
    if (want && !live_) {
        live_ = true;
        if (rt)
            rt->Register(this);
        OnEnable();
        // OnEnable may have disabled the behaviour again; live_ is then false and no Start is
        // queued.
        if (!started_ && live_ && rt)
            rt->QueueStart(this);
    } else if (!want && live_) {
        live_ = false;
        if (rt)
            rt->Unregister(this);
        OnDisable();
        // Clearing only enabled_ leaves routines running; they stop when the object itself is no
        // longer live.
        if (rt && !objectLive)
            rt->StopRoutines(this, Runtime::RoutineFilter::RoutinesOnly);
    }
}

void Behaviour::RunStart() {
    if (started_ || !live_)
        return;
    started_ = true;
    Start();
}

void Behaviour::RunDestroy() {
    if (destroyed_)
        return;
    if (live_) {
        live_ = false;
        if (Runtime* rt = Runtime::Current())
            rt->Unregister(this);
        OnDisable();
    }
    // From here StartCoroutine and Invoke refuse, so OnDestroy cannot leave new routines behind.
    destroyed_ = true;
    if (Runtime* rt = Runtime::Current())
        rt->StopRoutines(this, Runtime::RoutineFilter::All);
    if (awoken_)
        OnDestroy();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    Runtime* rt = Runtime::Current();
    if (!routine)
        return {};
    if (!rt || destroyed_ || !gameObject() || !gameObject()->isLive()) {
        Debug::LogError("a routine could not be started because '" +
                        (gameObject() ? gameObject()->name() : name()) + "' is not active");
        return {};
    }
    return CoroutineHandle(rt->StartRoutine(this, routine.release(), false));
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) {
    if (handle.state() && handle.state()->owner == this)
        if (Runtime* rt = Runtime::Current())
            rt->StopRoutine(handle.state());
}

void Behaviour::StopAllCoroutines() {
    if (Runtime* rt = Runtime::Current())
        rt->StopRoutines(this, Runtime::RoutineFilter::RoutinesOnly);
}

void Behaviour::Invoke(std::function<void()> fn, float delaySeconds) {
    Runtime* rt = Runtime::Current();
    if (!rt || destroyed_ || !fn)
        return;
    rt->StartRoutine(this, DelayedCall(std::move(fn), delaySeconds).release(), true);
}

void Behaviour::CancelInvoke() {
    if (Runtime* rt = Runtime::Current())
        rt->StopRoutines(this, Runtime::RoutineFilter::InvokesOnly);
}

bool Behaviour::IsInvoking() const {
    Runtime* rt = Runtime::Current();
    return rt && rt->HasRoutines(this, Runtime::RoutineFilter::InvokesOnly);
}

}  // namespace engine
