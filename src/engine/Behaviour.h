#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace engine {

// A component with a life: the engine calls Awake when its object first becomes active in a scene,
// OnEnable/OnDisable as it starts and stops running, Start once before its first step, FixedUpdate
// every physics step, Update and LateUpdate every frame, and OnDestroy on the way out.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);  // a copy starts fresh: not awake, not started, no routines
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Starts a routine owned by this behaviour; it runs at once up to its first wait.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    // Calls `fn` after `delaySeconds` of game time (as a routine of this behaviour).
    void Invoke(std::function<void()> fn, float delaySeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    // The engine's lifecycle bookkeeping; not for game code.
    void UpdateLiveness();
    void RunStart();
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }
    void RunDestroy();

private:
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
