#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class Behaviour;
class RenderBackend;
class Scene;

// The frame loop and everything it owns: the loaded scenes, the running behaviours and routines,
// pending destroys and scene loads. One runtime is current at a time (the game's, or a test's).
//
// One frame, in order: pending Starts -> fixed steps (FixedUpdate, then the fixed-step hooks such as
// physics) -> Update -> routines -> LateUpdate -> render -> end-of-frame routines -> deferred destroys
// -> a pending scene load (after the Starts of objects made during the frame).
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    // Distinguishes runtimes over a process's life (a new one may reuse an old one's address).
    unsigned long serial() const { return serial_; }

    // Advances the game by one frame in which `dtSeconds` of (unscaled) time passed.
    void Frame(double dtSeconds);

    // The render phase of each frame: the callback when one is set, else the backend's RenderFrame.
    void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }
    // The renderer that draws the frames (not owned; null: none), also read by ScreenCapture. It is
    // given this runtime's render world to draw.
    void SetRenderBackend(RenderBackend* backend);
    RenderBackend* renderBackend() const { return backend_; }
    // The cameras, lights and drawables of this runtime's scenes.
    RenderWorld& renderWorld() { return renderWorld_; }
    // True while the routines waiting for the end of the frame run (the frame is drawn, not shown).
    bool atEndOfFrame() const { return phase_ == Phase::EndOfFrame; }
    // Called after every FixedUpdate pass (physics integration lives here).
    int AddFixedStepHook(std::function<void()> hook);
    void RemoveFixedStepHook(int id);

    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    std::vector<Scene*> scenes() const;  // active first, then the kept objects' scene

    // Scenes.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    void RequestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op);
    // Loads a scene now (used at start-up, outside any frame).
    bool LoadSceneNow(const std::string& name);
    const std::string& lastLoadRequest() const { return lastRequest_; }

    // Lifecycle bookkeeping used by behaviours.
    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void QueueStart(Behaviour* b);
    void ForgetBehaviour(Behaviour* b);
    bool DeferringAwake() const { return deferDepth_ > 0; }
    void DeferLiveness(Behaviour* b);

    // Destruction.
    void ScheduleDestroy(Object* obj, float delaySeconds);
    static void DestroyNow(Object* obj);

    // Routines.
    enum class RoutineFilter { All, RoutinesOnly, InvokesOnly };
    std::shared_ptr<CoroutineState> StartRoutine(Behaviour* owner, Coroutine::Handle h, bool isInvoke);
    void StopRoutine(const std::shared_ptr<CoroutineState>& s);
    void StopRoutines(Behaviour* owner, RoutineFilter filter);
    bool HasRoutines(const Behaviour* owner, RoutineFilter filter) const;

private:
    enum class Phase { Idle, Fixed, Update, Routines, Late, Render, EndOfFrame, Destroy, Load };
    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };
    struct Routine {
        std::shared_ptr<CoroutineState> state;
        long long resumeFrame = 0;  // for end-of-frame waits
    };

    void RunStarts();
    void Resume(Routine& r);
    void ResumeRoutines(bool endOfFrame);
    void RunDestroys();
    void RunSceneLoad();
    void BuildScene(const std::string& name);
    void BeginDeferredAwake() { ++deferDepth_; }
    void EndDeferredAwake();
    std::vector<Behaviour*> LiveSnapshot() const;

    unsigned long serial_ = 0;
    RenderWorld renderWorld_{*this};  // before the scenes: their drawables leave it as they go
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::map<std::string, std::function<void()>> builders_;

    std::vector<Behaviour*> live_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> deferred_;
    int deferDepth_ = 0;
    std::vector<PendingDestroy> destroys_;
    std::vector<Routine> routines_;
    Phase phase_ = Phase::Idle;

    std::map<int, std::function<void()>> fixedHooks_;
    int nextHookId_ = 1;
    std::function<void()> render_;
    RenderBackend* backend_ = nullptr;
    double accumulator_ = 0.0;

    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> pendingOp_;
    std::vector<std::shared_ptr<AsyncOperation>> supersededOps_;  // replaced by a later request
    int pendingFrames_ = 0;
    bool hasPending_ = false;
    std::string lastRequest_;
};

}  // namespace engine
