#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RenderBackend.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
// A wait whose due time is this close counts as due: waits are given in float seconds (0.2f is a
// little above 0.2), and 12 frames of 1/60 s must still make 0.2 s.
constexpr double kTimeSlack = 1e-6;

// Whether a routine still running belongs to `owner` and is of the kind `filter` asks for.
bool Selected(const CoroutineState& s, const Behaviour* owner, Runtime::RoutineFilter filter) {
    if (s.done || s.owner != owner)
        return false;
    if (filter == Runtime::RoutineFilter::RoutinesOnly && s.isInvoke)
        return false;
    if (filter == Runtime::RoutineFilter::InvokesOnly && !s.isInvoke)
        return false;
    return true;
}
}  // namespace

Runtime::Runtime() {
    static unsigned long serials = 0;
    serial_ = ++serials;
    if (g_current)
        Debug::LogError("a second Runtime was created; the newest one is now current");
    g_current = this;
    Time::Reset();
    Input::Reset();
    active_ = std::make_unique<Scene>("");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Runtime::~Runtime() {
    if (active_)
        active_->Unload();
    if (persistent_)
        persistent_->Unload();
    active_.reset();
    persistent_.reset();
    for (auto& r : routines_)
        r.state->Kill();
    routines_.clear();
    if (g_current == this)
        g_current = nullptr;
}

void Runtime::SetRenderBackend(RenderBackend* backend) {
    backend_ = backend;
    if (backend_)
        backend_->SetWorld(&renderWorld_);
}

Runtime* Runtime::Current() {
    return g_current;
}

std::vector<Scene*> Runtime::scenes() const {
    return {active_.get(), persistent_.get()};
}

int Runtime::AddFixedStepHook(std::function<void()> hook) {
    int id = nextHookId_++;
    fixedHooks_[id] = std::move(hook);
    return id;
}

void Runtime::RemoveFixedStepHook(int id) {
    fixedHooks_.erase(id);
}

// ---- lifecycle ----

void Runtime::Register(Behaviour* b) {
    if (std::find(live_.begin(), live_.end(), b) == live_.end())
        live_.push_back(b);
}

void Runtime::Unregister(Behaviour* b) {
    auto it = std::find(live_.begin(), live_.end(), b);
    if (it != live_.end())
        live_.erase(it);
}

void Runtime::QueueStart(Behaviour* b) {
    if (std::find(startQueue_.begin(), startQueue_.end(), b) == startQueue_.end())
        startQueue_.push_back(b);
}

void Runtime::ForgetBehaviour(Behaviour* b) {
    Unregister(b);
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), b), startQueue_.end());
    deferred_.erase(std::remove(deferred_.begin(), deferred_.end(), b), deferred_.end());
}

void Runtime::DeferLiveness(Behaviour* b) {
    if (std::find(deferred_.begin(), deferred_.end(), b) == deferred_.end())
        deferred_.push_back(b);
}

void Runtime::EndDeferredAwake() {
    if (--deferDepth_ > 0)
        return;
    // Awake and OnEnable for everything the builder made, in creation order.
    while (!deferred_.empty()) {
        std::vector<Behaviour*> batch = std::move(deferred_);
        deferred_.clear();
        for (Behaviour* b : batch)
            b->UpdateLiveness();
    }
}

std::vector<Behaviour*> Runtime::LiveSnapshot() const {
    return live_;
}

void Runtime::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Behaviour*> batch = std::move(startQueue_);
        startQueue_.clear();
        for (Behaviour* b : batch) {
            // A behaviour destroyed in the meantime has left the queue via ForgetBehaviour.
            // One that is not running now gets its Start when it is enabled again.
            if (b->isActiveAndEnabled() && !b->started())
                b->RunStart();
        }
    }
}

// ---- the frame ----

void Runtime::Frame(double dtSeconds) {
    if (!(dtSeconds >= 0.0) || !std::isfinite(dtSeconds))
        dtSeconds = 0.0;
    double unscaled = std::min(dtSeconds, static_cast<double>(Time::maximumDeltaTime));
    double scaled = unscaled * Time::timeScale_;
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = static_cast<float>(unscaled);
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::unscaledTime_ += unscaled;
    Time::time_ += scaled;

    RunStarts();

    // Fixed steps catch up with game time; the frame-time cap above bounds how many a frame can run.
    phase_ = Phase::Fixed;
    accumulator_ += scaled;
    const double step = Time::fixedDeltaTime_;
    const int maxSteps = static_cast<int>(std::ceil(Time::maximumDeltaTime / step)) + 1;
    int steps = 0;
    while (accumulator_ + kTimeSlack >= step && steps < maxSteps) {
        accumulator_ -= step;
        ++steps;
        Time::inFixedStep_ = true;
        Time::fixedTime_ += step;
        for (Behaviour* b : LiveSnapshot())
            if (b->isActiveAndEnabled() && b->started())
                b->FixedUpdate();
        for (auto& [id, hook] : std::map<int, std::function<void()>>(fixedHooks_))
            hook();
        Time::inFixedStep_ = false;
        RunStarts();
    }
    if (steps == maxSteps)
        accumulator_ = 0.0;
    if (accumulator_ < 0.0)
        accumulator_ = 0.0;

    phase_ = Phase::Update;
    for (Behaviour* b : LiveSnapshot())
        if (b->isActiveAndEnabled() && b->started())
            b->Update();

    phase_ = Phase::Routines;
    ResumeRoutines(false);

    phase_ = Phase::Late;
    for (Behaviour* b : LiveSnapshot())
        if (b->isActiveAndEnabled() && b->started())
            b->LateUpdate();

    phase_ = Phase::Render;
    if (render_)
        render_();
    else if (backend_)
        backend_->RenderFrame();

    phase_ = Phase::EndOfFrame;
    ResumeRoutines(true);

    phase_ = Phase::Destroy;
    RunDestroys();

    phase_ = Phase::Load;
    RunSceneLoad();
    phase_ = Phase::Idle;
}

// ---- routines ----

std::shared_ptr<CoroutineState> Runtime::StartRoutine(Behaviour* owner, Coroutine::Handle h, bool isInvoke) {
    auto state = std::make_shared<CoroutineState>();
    state->handle = h;
    state->owner = owner;
    state->isInvoke = isInvoke;
    routines_.push_back(Routine{state, 0});
    // A routine runs at once up to its first wait. The list may grow meanwhile, so resume a copy.
    Routine r = routines_.back();
    Resume(r);
    for (auto& x : routines_)
        if (x.state == state)
            x.resumeFrame = r.resumeFrame;
    return state;
}

void Runtime::Resume(Routine& r) {
    CoroutineState& s = *r.state;
    if (s.done || !s.handle)
        return;
    s.handle.promise().wait = WaitKind::None;
    s.handle.promise().child.reset();
    s.handle.promise().until = nullptr;
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.done || s.handle.done()) {  // finished, or stopped while it ran
        s.Kill();
        return;
    }
    auto& p = s.handle.promise();
    if (p.wait == WaitKind::EndOfFrame)
        r.resumeFrame = Time::frameCount_ + (phase_ == Phase::EndOfFrame ? 1 : 0);
}

void Runtime::ResumeRoutines(bool endOfFrame) {
    std::vector<Routine> snapshot = routines_;
    for (Routine& r : snapshot) {
        CoroutineState& s = *r.state;
        if (s.done || !s.handle)
            continue;
        auto& p = s.handle.promise();
        bool due = false;
        if (endOfFrame) {
            due = p.wait == WaitKind::EndOfFrame && r.resumeFrame <= Time::frameCount_;
        } else {
            switch (p.wait) {
                case WaitKind::None:
                case WaitKind::NextFrame:
                    due = p.suspendedFrame < Time::frameCount_;
                    break;
                case WaitKind::Seconds:
                    due = Time::time_ + kTimeSlack >= p.resumeAt;
                    break;
                case WaitKind::Until:
                    due = !p.until || p.until();
                    break;
                case WaitKind::Routine:
                    due = !p.child || p.child->done;
                    break;
                case WaitKind::EndOfFrame:
                    break;
            }
        }
        if (!due)
            continue;
        Resume(r);
        for (auto& x : routines_)
            if (x.state == r.state)
                x.resumeFrame = r.resumeFrame;
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return r.state->done; }),
        routines_.end());
}

void Runtime::StopRoutine(const std::shared_ptr<CoroutineState>& s) {
    if (!s || s->done)
        return;
    // A routine that stops itself is only marked; Resume releases it when it returns.
    if (s->running) {
        s->done = true;
        s->owner = nullptr;
    } else {
        s->Kill();
    }
}

void Runtime::StopRoutines(Behaviour* owner, RoutineFilter filter) {
    for (auto& r : routines_)
        if (Selected(*r.state, owner, filter))
            StopRoutine(r.state);
}

bool Runtime::HasRoutines(const Behaviour* owner, RoutineFilter filter) const {
    for (auto& r : routines_)
        if (Selected(*r.state, owner, filter))
            return true;
    return false;
}

// ---- destruction ----

void Runtime::ScheduleDestroy(Object* obj, float delaySeconds) {
    if (!obj)
        return;
    double due = Time::time_ + std::max(0.0, static_cast<double>(delaySeconds));
    destroys_.push_back(PendingDestroy{Ref<Object>(obj), delaySeconds > 0.0f ? due : -1.0});
}

void Runtime::RunDestroys() {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : destroys_) {
        if (!d.target)
            continue;
        if (d.dueTime < 0.0 || Time::time_ + kTimeSlack >= d.dueTime)
            due.push_back(d);
        else
            later.push_back(d);
    }
    destroys_ = std::move(later);
    for (auto& d : due)
        if (Object* o = d.target.get())
            DestroyNow(o);
}

void Runtime::DestroyNow(Object* obj) {
    if (!obj)
        return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        go->DestroyTree();
        std::unique_ptr<GameObject> owned = go->Detach();
        owned.reset();  // a template root (no owner) stays with whoever holds it
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (GameObject* owner = c->gameObject())
            owner->RemoveComponent(c);
    }
}

// ---- scenes ----

void Runtime::RegisterScene(const std::string& name, std::function<void()> builder) {
    builders_[name] = std::move(builder);
}

void Runtime::RequestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op) {
    lastRequest_ = name;
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        if (op) {
            op->done_ = true;
            op->progress_ = 1.0f;
        }
        return;
    }
    // The later request wins. An asynchronous operation it replaces is finished together with the
    // load that replaced it, so whoever waits on it is not left waiting for ever.
    if (hasPending_ && pendingOp_ && pendingOp_ != op)
        supersededOps_.push_back(std::move(pendingOp_));
    pendingScene_ = name;
    pendingOp_ = std::move(op);
    pendingFrames_ = 0;
    hasPending_ = true;
}

void Runtime::RunSceneLoad() {
    if (!hasPending_)
        return;
    if (pendingOp_) {
        // An asynchronous load reports progress over a few frames before the switch.
        ++pendingFrames_;
        if (pendingFrames_ < 4) {
            pendingOp_->progress_ = std::min(0.9f, 0.3f * static_cast<float>(pendingFrames_));
            return;
        }
    }
    // Objects made this frame get their Start before their scene goes: a Start that keeps its object
    // (DontDestroyOnLoad), or asks for another scene, must count for this load.
    RunStarts();
    std::string name = pendingScene_;
    std::shared_ptr<AsyncOperation> op = std::move(pendingOp_);
    std::vector<std::shared_ptr<AsyncOperation>> superseded = std::move(supersededOps_);
    supersededOps_.clear();
    hasPending_ = false;
    pendingOp_.reset();
    BuildScene(name);
    if (op)
        superseded.push_back(std::move(op));
    for (auto& done : superseded) {
        done->progress_ = 1.0f;
        done->done_ = true;
    }
}

bool Runtime::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return false;
    }
    BuildScene(name);
    return true;
}

void Runtime::BuildScene(const std::string& name) {
    // Old scene out (kept objects live on in the persistent scene), then the new one in.
    std::unique_ptr<Scene> old = std::move(active_);
    active_ = std::make_unique<Scene>(name);
    if (old)
        old->Unload();
    old.reset();
    destroys_.erase(
        std::remove_if(destroys_.begin(), destroys_.end(), [](const PendingDestroy& d) { return !d.target; }),
        destroys_.end());
    std::function<void()> builder = builders_[name];
    BeginDeferredAwake();
    builder();
    EndDeferredAwake();
}

}  // namespace engine
