#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "engine/Behaviour.h"

namespace engine {

// The phone's back key, and Escape on a desktop: it closes the topmost open thing that can be closed
// (a dialog, a panel, an overlay) and nothing else. Each such thing carries a BackKey, live while the
// thing is open, with its place in the stack (`order`, higher is on top: its canvas's sort order) and
// what closing it does. In a frame the key goes down only the topmost live BackKey answers; when that
// one cannot be closed yet (`ready` says no, as an advertisement before its close button shows) the key
// does nothing at all, so nothing beneath it closes instead. With no BackKey live the key does nothing.
class BackKey : public Behaviour {
    ENGINE_COMPONENT(BackKey)

public:
    int order = 0;
    std::function<void()> onBack;
    std::function<bool()> ready;  // unset: always ready

    // Whether the back key (Escape or a phone's back button) went down this frame.
    static bool PressedThisFrame();
    // Whether the back key went down this frame with nothing open to take it (no live BackKey, none
    // answered it this frame): for a screen that handles the key itself beneath the overlays.
    static bool Unclaimed();
    // The topmost live BackKey, or null.
    static BackKey* Top();
    // Forgets every BackKey and the last answered frame (a fresh process state).
    static void ForgetAll();

    ~BackKey() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Report(nlohmann::json& entry) const override;

private:
    static inline long long answeredFrame_ = -1;
};

}  // namespace engine
