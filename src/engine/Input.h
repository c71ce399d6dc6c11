#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Touch.h"
#include "engine/Vector3.h"

namespace engine {

// What the player's pointer, fingers and keys do this frame. Positions are pixels from the bottom-left
// corner of the window. A backend (or a script) feeds events between frames: BeginFrame() first, then
// the events, then the frame runs and reads them here.
class Input {
public:
    // ---- what game code reads ----
    static Vector3 mousePosition() { return {mouse_.x, mouse_.y, 0.0f}; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static float GetAxis(std::string_view name);  // "Mouse ScrollWheel": wheel steps this frame
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return touches_; }
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool anyKeyDown() { return !keysDown_.empty(); }
    static bool mousePresent() { return mousePresent_; }

    // ---- what backends and scripts feed ----
    static void BeginFrame();
    static void MouseMove(float x, float y);
    static void MouseButton(int button, bool down);
    static void Wheel(float steps);
    static void TouchDown(int id, float x, float y);
    static void TouchMove(int id, float x, float y);
    static void TouchUp(int id, float x, float y, bool cancelled = false);
    static void Key(std::string_view key, bool down);
    static void Reset();

private:
    static constexpr int kButtons = 3;
    struct FingerState {
        Touch touch;
        Vector2 lastFramePos{};
        bool endQueued = false;
        bool cancelQueued = false;
        Vector2 endPos{};
    };

    static inline Vector2 mouse_{};
    static inline bool mousePresent_ = false;
    static inline bool held_[kButtons] = {};
    static inline bool down_[kButtons] = {};
    static inline bool up_[kButtons] = {};
    static inline float wheel_ = 0.0f;
    static inline std::vector<FingerState> fingers_;
    static inline std::vector<Touch> touches_;
    static inline std::vector<std::string> keysHeld_, keysDown_, keysUp_;

    static void RebuildTouches();
};

}  // namespace engine
