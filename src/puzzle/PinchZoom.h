#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace puzzle {

// Zoom and pan of the puzzle board. The zoom is the main camera's orthographic size (pinch with two
// fingers, or the mouse wheel); the pan moves `scrollPanel` by one finger or the mouse's primary
// button, keeping the offset at which the board was grabbed and staying inside [minPos, maxPos] less
// the view's half size at the present zoom (so at the fitted zoom the board stays centred).
// Presses that start over the interface are left alone.
class PinchZoom : public engine::Behaviour {
    ENGINE_COMPONENT(PinchZoom)

public:
    engine::Ref<engine::GameObject> scrollPanel;
    float maxScale = 1.0f;  // farthest zoom out; replaced by the fitted size at every ResetPosition
    float minScale = 0.05f;
    bool is_move_now = true;  // no drag in progress
    bool is_zoom = false;     // a pinch zoomed since the last frame without touches
    bool is_pause = false;
    engine::Vector3 DeltaPos{};
    engine::Vector2 minPos{};
    engine::Vector2 maxPos{};

    static inline engine::Ref<PinchZoom> pinchZoom;
    // The zoom of the loaded scene (found again after a scene load), or null with an error line.
    static PinchZoom* Instance();

    void SetGranici(float _min_x, float _min_y, float _max_x, float _max_y);
    void ResetPosition();
    void SetPause(bool b) { is_pause = b; }
    void SetZoom(float zoom);
    void Move(engine::Vector3 pos);
    // One step toward `current size + d`, at most 100 units a second.
    void Zoom(float d);

    void Update() override;
    void Report(nlohmann::json& entry) const override;

private:
    engine::Vector3 WorldPoint(engine::Vector2 screen) const;
    // Clamps the board's pan to what the present zoom allows.
    void KeepInView();
    void Grab(engine::Vector2 screen);
};

}  // namespace puzzle
