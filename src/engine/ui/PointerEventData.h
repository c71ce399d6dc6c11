#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;

// What the event system knows about its pointer, handed to every pointer event. Positions are screen
// pixels from the bottom-left corner.
class PointerEventData {
public:
    explicit PointerEventData(EventSystem* system = nullptr) : eventSystem(system) {}

    EventSystem* eventSystem = nullptr;
    int pointerId = -1;  // -1: the mouse; otherwise the finger id
    Vector2 position{};
    Vector2 delta{};  // movement since the last frame
    Vector2 pressPosition{};
    Vector2 scrollDelta{};  // wheel steps this frame (y up)
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;     // the object under the pointer that received enter
    Ref<GameObject> pointerPress;     // the object that took the press (down, else click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;      // the object that takes drags of this press
    bool eligibleForClick = false;
    bool dragging = false;
    bool used = false;  // a handler may mark the event as dealt with

    void Use() { used = true; }
};

}  // namespace engine
