#pragma once

namespace engine {

// Game time. The frame loop advances it from an injected clock: real time in the game, fixed steps in
// tests and headless runs. Inside FixedUpdate, deltaTime is the fixed step.
class Time {
public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void set_fixedDeltaTime(float s) { fixedDeltaTime_ = s > 0.0f ? s : 0.02f; }
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float timeScale() { return timeScale_; }
    static void set_timeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    static long long frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    // Longest frame the loop accepts; a longer stall is cut to this so the fixed steps cannot spiral.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

private:
    friend class ProcessState;
    friend class Runtime;
    static void Reset();

    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline long long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
