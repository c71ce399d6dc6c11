#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// Turns the pointer into user-interface events, once a frame in its Update. The pointer is the first
// touch when a finger is down, else the mouse. Each frame it finds the topmost raycast target under
// the pointer (over every live GraphicRaycaster) and sends:
// - exit and enter as the pointer moves between objects (to each object of the hierarchy it leaves or
//   enters, so moving from a panel onto a button on it does not leave the panel);
// - down to the first object up from the hit that handles it, and up to that object at release;
// - click at release only when the pointer is still over the object that took the press, and no drag
//   has taken the press over;
// - drags, once the pointer has moved `pixelDragThreshold` pixels while pressed, to the first object
//   up from the press that handles drags (sliders, scroll areas);
// - the wheel to the first scroll handler under the pointer.
// A finger that lifts also leaves whatever it was over. There is one current event system.
class EventSystem : public Behaviour {
    ENGINE_COMPONENT(EventSystem)
    // Drops every registered instance (ProcessState::Reset).
    friend class ProcessState;
    static void ForgetAll();

public:
    float pixelDragThreshold = 10.0f;

    EventSystem() = default;
    // A copy takes the settings, not the pointer's state.
    EventSystem(const EventSystem& o) : Behaviour(o), pixelDragThreshold(o.pixelDragThreshold) {}
    ~EventSystem() override;

    static EventSystem* current();

    // Whether the pointer (the first touch, else the mouse) is over a raycast target now; with a
    // pointer id, over the finger of that id (-1: the mouse).
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // Every raycast target under the point, topmost first, across all canvases.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;
    static void RaycastAllAt(Vector2 screenPoint, std::vector<RaycastResult>& raycastResults);

    // The object under the pointer as of the last frame, and the one holding the press.
    GameObject* hoveredObject() const { return pointer_.pointerEnter.get(); }
    GameObject* pressedObject() const { return pointer_.pointerPress.get(); }
    const PointerEventData& pointer() const { return pointer_; }
    // Whether a press began this frame on a raycast target (it stays true for the frame even when the
    // press was released at once and its click hid that target).
    bool PressBeganOverObjectThisFrame() const;

    // Runs one frame of pointer processing (Update calls it).
    void Process();

    // Sends one event to every handler of it on `go`; returns whether any took it.
    static bool Execute(GameObject* go, PointerEventData& e, PointerEvent kind);
    // The first object from `go` up the hierarchy with a handler of `kind`.
    static GameObject* FindHandler(GameObject* go, PointerEvent kind);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleEnterExit(GameObject* target);
    void ExitAll();
    void Release(GameObject* over);

    PointerEventData pointer_{this};
    std::vector<Ref<GameObject>> hovered_;  // from the hit object up
    bool pressed_ = false;
    bool pointerIsTouch_ = false;
    int fingerId_ = -1;
    Vector2 lastPosition_{};
    bool hasLastPosition_ = false;
    long long pressOverObjectFrame_ = -1;  // the frame of the last press that landed on a target
};

}  // namespace engine
