/*
 * Turns touches and mouse input into changes of the main camera's orthographic size and of the
 * panel's local position. In Update a press calls Grab, which stores an offset in DeltaPos; later
 * movement goes through WorldPoint to Move, and a pinch or the wheel goes to Zoom. Move and Zoom
 * finish with KeepInView, so the pan is clamped again after either. SetGranici has to come before
 * ResetPosition, which works out the fitted zoom from those bounds.
 */
#include "puzzle/PinchZoom.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "puzzle/MyRay.h"

namespace puzzle {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// The scene the missing zoom was last reported for: one line per scene, not one every frame.
const engine::Scene* g_reportedScene = nullptr;

}  // namespace

PinchZoom* PinchZoom::Instance() {
    if (PinchZoom* z = pinchZoom.get())
        return z;
    if (PinchZoom* z = engine::Object::FindObjectOfType<PinchZoom>()) {
        pinchZoom = z;
        return z;
    }
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene != g_reportedScene) {
        g_reportedScene = scene;
        engine::Debug::LogError("Error class PinchZoom in " + (scene ? scene->name() : std::string()) + "!");
    }
    return nullptr;
}

Vector3 PinchZoom::WorldPoint(Vector2 screen) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam)
        return {};
    return cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

void PinchZoom::SetZoom(float zoom) {
    // std::clamp needs an upper bound that is not below the lower one, so a maxScale under
    // minScale is raised to minScale here.
    if (engine::Camera* cam = engine::Camera::main())
        cam->orthographicSize = std::clamp(zoom, minScale, std::max(minScale, maxScale));
}

void PinchZoom::Move(Vector3 pos) {
    engine::GameObject* panel = scrollPanel.get();
    if (!panel)
        return;
    Vector3 p = panel->transform()->localPosition;
    // DeltaPos is the panel's position less the grabbed point: a panel at x 5 grabbed at x 2
    // stores 3, and a pointer now at 4 puts the panel at 7 before the clamp. z stays as it was.
    p.x = pos.x + DeltaPos.x;
    p.y = pos.y + DeltaPos.y;
    panel->transform()->localPosition = p;
    KeepInView();
}

void PinchZoom::KeepInView() {
    engine::GameObject* panel = scrollPanel.get();
    if (!panel)
        return;
    // The board may move only as far as keeps the view on it: at the present zoom the view's half size
    // comes off the bounds on each side, and an axis the whole board fits on stays centred.
    const float cx = (minPos.x + maxPos.x) * 0.5f;
    const float cy = (minPos.y + maxPos.y) * 0.5f;
    float rx = std::fabs(maxPos.x - minPos.x) * 0.5f;
    float ry = std::fabs(maxPos.y - minPos.y) * 0.5f;
    // With x bounds 0 to 20, a size of 4 and an aspect of 1.5, half the view is 6 wide, so rx
    // falls from 10 to 4 and x may lie between 6 and 14. A negative range would give the clamp
    // crossed limits.
    if (engine::Camera* cam = engine::Camera::main()) {
        rx = std::max(0.0f, rx - cam->orthographicSize * cam->aspect());
        ry = std::max(0.0f, ry - cam->orthographicSize);
    }
    Vector3 p = panel->transform()->localPosition;
    p.x = std::clamp(p.x, cx - rx, cx + rx);
    p.y = std::clamp(p.y, cy - ry, cy + ry);
    panel->transform()->localPosition = p;
}

void PinchZoom::SetGranici(float _min_x, float _min_y, float _max_x, float _max_y) {
    engine::GameObject* panel = scrollPanel.get();
    if (!panel)
        return;
    minPos = {_min_x, _min_y};
    maxPos = {_max_x, _max_y};
    Vector3 p = panel->transform()->localPosition;
    p.x = (_min_x + _max_x) * 0.5f;
    p.y = (_min_y + _max_y) * 0.5f;
    panel->transform()->localPosition = p;
    // Move adds DeltaPos, so an offset left from an earlier drag would push the board off the
    // centre just set.
    DeltaPos = Vector3::zero();
    Move(p);
}

void PinchZoom::ResetPosition() {
    engine::GameObject* panel = scrollPanel.get();
    if (!panel)
        return;
    Vector3 p = panel->transform()->localPosition;
    p.x = (minPos.x + maxPos.x) * 0.5f;
    p.y = (minPos.y + maxPos.y) * 0.5f;
    panel->transform()->localPosition = p;
    DeltaPos = Vector3::zero();
    Move(p);
    // The fit is worked out for the camera's own view of the window (the board's area below the top
    // bar); with a full-window camera that is the screen itself.
    engine::Camera* cam = engine::Camera::main();
    const float w = cam ? static_cast<float>(cam->pixelWidth()) : static_cast<float>(engine::Screen::width());
    const float h =
        cam ? static_cast<float>(cam->pixelHeight()) : static_cast<float>(engine::Screen::height());
    // The size is half the view's height, so dividing by 2 would fit exactly and 1.9 leaves about
    // 5 percent spare. The width is turned into a height through h / w: bounds 38 by 19 in an 800
    // by 600 view give max(10, 20 * 0.75) = 15.
    const float fitted = std::max(std::fabs(maxPos.y - minPos.y) / 1.9f,
                                  std::fabs(maxPos.x - minPos.x) / 1.9f * h / std::max(1.0f, w));
    // The fit is the farthest zoom out: the one of an earlier window size neither caps nor widens it.
    maxScale = std::max(minScale, fitted);
    SetZoom(fitted);
}

void PinchZoom::Zoom(float d) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam)
        return;
    const float current = cam->orthographicSize;
    const float target = current + d;
    if (target == current)
        return;
    // A positive d zooms out. The pan limits depend on the size, so KeepInView has to follow
    // SetZoom.
    SetZoom(engine::Mathf::MoveTowards(current, target, 100.0f * engine::Time::deltaTime()));
    KeepInView();
}

void PinchZoom::Grab(Vector2 screen) {
    engine::GameObject* panel = scrollPanel.get();
    const Vector3 world = WorldPoint(screen);
    const Vector3 at = panel ? panel->transform()->localPosition : Vector3::zero();
    DeltaPos = at - world;
    is_move_now = false;
}

void PinchZoom::Update() {
    // A release during the pause still ends the drag, so the board is not left grabbed.
    if (Input::touchCount() == 0 && !Input::GetMouseButton(0)) {
        is_move_now = true;
        is_zoom = false;
    }
    if (is_pause)
        return;
    const int touches = Input::touchCount();
    engine::Camera* cam = engine::Camera::main();

    if (touches == 2) {
        const engine::Touch a = Input::GetTouch(0);
        const engine::Touch b = Input::GetTouch(1);
        if (a.phase == TouchPhase::Moved && b.phase == TouchPhase::Moved && !MyRay::Over(a.position) &&
            !MyRay::Over(b.position) && cam) {
            const float now = Vector2::Distance(a.position, b.position);
            const float before =
                Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
            // Fingers spreading from 200 to 220 pixels at size 10 give -20 / 10 = -2, a zoom in.
            // Dividing by 100 / size makes the same gesture change the size more when zoomed far
            // out.
            const float amount = std::clamp((before - now) / (100.0f / cam->orthographicSize), -5.0f, 5.0f);
            Zoom(amount);
            is_zoom = true;
            return;
        }
    }
    // is_zoom lasts until all fingers are up. Otherwise a finger left on the screen after a pinch
    // could go on dragging with an offset taken before the zoom, and the board would jump.
    if (touches == 0)
        is_zoom = false;
    else if (is_zoom)
        return;

    if (touches == 1) {
        const engine::Touch t = Input::GetTouch(0);
        if (!MyRay::Over(t.position)) {
            if (t.phase == TouchPhase::Began)
                Grab(t.position);
            else if (t.phase == TouchPhase::Moved && !is_move_now)
                Move(WorldPoint(t.position));
            else if (t.phase == TouchPhase::Ended && !is_move_now)
                is_move_now = true;
        }
    }
    if (touches > 0)
        return;

    if (cam) {
        const float wheel = Input::GetAxis("Mouse ScrollWheel");
        // A positive wheel value zooms in. The step grows as the view closes in: 0.1 at maxScale
        // 20 asks for -0.1 at size 20 and for -0.2 at size 10.
        Zoom(-wheel * maxScale / cam->orthographicSize);
    }
    const Vector2 mouse(Input::mousePosition());
    if (!MyRay::Over(mouse)) {
        if (Input::GetMouseButtonDown(0))
            Grab(mouse);
        else if (!is_move_now && Input::GetMouseButton(0))
            Move(WorldPoint(mouse));
    }
    if (Input::GetMouseButtonUp(0))
        is_move_now = true;
}

void PinchZoom::Report(nlohmann::json& entry) const {
    engine::Camera* cam = engine::Camera::main();
    entry["zoom"] = cam ? cam->orthographicSize : 0.0f;
    entry["minScale"] = minScale;
    entry["maxScale"] = maxScale;
    entry["minPos"] = {minPos.x, minPos.y};
    entry["maxPos"] = {maxPos.x, maxPos.y};
    entry["is_pause"] = is_pause;
    entry["is_move_now"] = is_move_now;
    entry["is_zoom"] = is_zoom;
}

}  // namespace puzzle
