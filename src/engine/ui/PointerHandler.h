#pragma once

namespace engine {

class PointerEventData;

// The pointer events the event system sends. A component answers a set of them (a bit mask).
enum PointerEvent : unsigned {
    kPointerEnter = 1u << 0,
    kPointerExit = 1u << 1,
    kPointerDown = 1u << 2,
    kPointerUp = 1u << 3,
    kPointerClick = 1u << 4,
    kInitializePotentialDrag = 1u << 5,
    kBeginDrag = 1u << 6,
    kDrag = 1u << 7,
    kEndDrag = 1u << 8,
    kScroll = 1u << 9,
};

// Mixed into any component that reacts to the pointer: buttons, sliders, scroll areas, event
// triggers, and game behaviours. The event system looks for it on the object under the pointer and
// up the hierarchy, and asks pointerEvents() which of the calls below the component wants.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual unsigned pointerEvents() const = 0;

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
};

}  // namespace engine
