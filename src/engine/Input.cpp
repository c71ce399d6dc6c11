/*
 * Turns raw pointer, touch and key events into per-frame state held in static members. BeginFrame
 * clears the one-frame edges and advances each finger's phase, then the event methods update the
 * state that the getters read. Fingers live in fingers_ with their bookkeeping, and touches_ is
 * the public copy, so each method that changes fingers_ must end by bringing touches_ up to date.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

namespace {
bool Contains(const std::vector<std::string>& v, std::string_view k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}
}  // namespace

// Button numbers outside 0 to 2 read as not pressed instead of indexing past the arrays.
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kButtons && held_[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && down_[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && up_[b];
}

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse ScrollWheel")
        return wheel_;
    return 0.0f;
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        return Touch{};
    return touches_[static_cast<size_t>(index)];
}

bool Input::GetKey(std::string_view key) {
    return Contains(keysHeld_, key);
}
bool Input::GetKeyDown(std::string_view key) {
    return Contains(keysDown_, key);
}
bool Input::GetKeyUp(std::string_view key) {
    return Contains(keysUp_, key);
}

// Held buttons and keys carry over into the new frame; only their down and up edges are dropped.
void Input::BeginFrame() {
    for (int i = 0; i < kButtons; ++i)
        down_[i] = up_[i] = false;
    wheel_ = 0.0f;
    keysDown_.clear();
    keysUp_.clear();
    // Fingers lifted last frame are gone; a lift that came in the frame the finger landed is shown now.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const FingerState& f) {
                                      return f.touch.phase == TouchPhase::Ended ||
                                             f.touch.phase == TouchPhase::Canceled;
                                  }),
                   fingers_.end());
    // Runs after the removal above, so a queued lift turned into Ended here stays visible for one
    // full frame. A tap landing at x 10 and lifting at x 14 shows Began at 10, then Ended at 14
    // with delta 4, then disappears.
    for (FingerState& f : fingers_) {
        f.lastFramePos = f.touch.position;
        f.touch.deltaPosition = {};
        if (f.endQueued) {
            f.endQueued = false;
            f.touch.position = f.endPos;
            f.touch.deltaPosition = f.endPos - f.lastFramePos;
            f.touch.phase = f.cancelQueued ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
    }
    RebuildTouches();
}

void Input::MouseMove(float x, float y) {
    mouse_ = {x, y};
    mousePresent_ = true;
}

void Input::MouseButton(int b, bool down) {
    if (b < 0 || b >= kButtons)
        return;
    // Edges are recorded only on a real change, so repeated events add nothing. A press and
    // release within one frame sets both edges and leaves the button not held.
    if (down && !held_[b])
        down_[b] = true;
    if (!down && held_[b])
        up_[b] = true;
    held_[b] = down;
}

void Input::Wheel(float steps) {
    // Adds up, so several wheel events in one frame count together.
    wheel_ += steps;
}

void Input::TouchDown(int id, float x, float y) {
    // A finger already marked Ended or Canceled does not block its id, so a quick second landing
    // gets an entry of its own beside the old one.
    for (FingerState& f : fingers_)
        if (f.touch.fingerId == id && f.touch.phase != TouchPhase::Ended &&
            f.touch.phase != TouchPhase::Canceled)
            return;  // already down
    FingerState f;
    f.touch.fingerId = id;
    f.touch.position = {x, y};
    f.touch.phase = TouchPhase::Began;
    f.lastFramePos = {x, y};
    fingers_.push_back(f);
    RebuildTouches();
}

void Input::TouchMove(int id, float x, float y) {
    for (FingerState& f : fingers_) {
        // Once a lift is queued, later moves are ignored so that the stored end position stands.
        if (f.touch.fingerId != id || f.endQueued)
            continue;
        if (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled)
            continue;
        f.touch.position = {x, y};
        // Measured from the frame's starting position, not the previous event: moves from 10 to 12
        // and then 15 give a delta of 5.
        f.touch.deltaPosition = f.touch.position - f.lastFramePos;
        // A finger that lands and moves in one frame stays Began, so readers do not miss the
        // landing.
        if (f.touch.phase != TouchPhase::Began)
            f.touch.phase = TouchPhase::Moved;
    }
    RebuildTouches();
}

void Input::TouchUp(int id, float x, float y, bool cancelled) {
    for (FingerState& f : fingers_) {
        if (f.touch.fingerId != id || f.endQueued)
            continue;
        if (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled)
            continue;
        if (f.touch.phase == TouchPhase::Began) {
            // Landed and lifted within one frame: Began now, Ended next frame.
            f.endQueued = true;
            f.cancelQueued = cancelled;
            f.endPos = {x, y};
        } else {
            f.touch.position = {x, y};
            f.touch.deltaPosition = f.touch.position - f.lastFramePos;
            f.touch.phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
        }
    }
    RebuildTouches();
}

void Input::Key(std::string_view key, bool down) {
    std::string k(key);
    if (down) {
        // Key repeat while held is ignored, so GetKeyDown is true only in the frame of the first
        // press.
        if (!Contains(keysHeld_, k)) {
            keysHeld_.push_back(k);
            keysDown_.push_back(k);
        }
    } else if (Contains(keysHeld_, k)) {
        keysHeld_.erase(std::find(keysHeld_.begin(), keysHeld_.end(), k));
        keysUp_.push_back(k);
    }
}

// Held buttons and keys are dropped without an up edge, and fingers vanish without an Ended phase.
void Input::Reset() {
    mouse_ = {};
    mousePresent_ = false;
    for (int i = 0; i < kButtons; ++i)
        held_[i] = down_[i] = up_[i] = false;
    wheel_ = 0.0f;
    fingers_.clear();
    touches_.clear();
    keysHeld_.clear();
    keysDown_.clear();
    keysUp_.clear();
}

void Input::RebuildTouches() {
    touches_.clear();
    for (const FingerState& f : fingers_)
        touches_.push_back(f.touch);
}

}  // namespace engine
