/*
 * Maps a list of event entries to the pointer handler interface: pointerEvents reports which kinds
 * the list covers, and Run invokes the callbacks of the entries that match an incoming event.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type,
                                            std::function<void(PointerEventData&)> fn) {
    Entry e;
    e.eventID = type;
    e.callback.AddListener(std::move(fn));
    triggers.push_back(std::move(e));
    // The reference holds only until triggers next grows or is otherwise rearranged.
    return triggers.back();
}

// Built anew on each call, so edits to triggers count at once. Entries for PointerClick and Scroll
// give kPointerClick | kScroll; an empty list gives 0.
unsigned EventTrigger::pointerEvents() const {
    unsigned mask = 0;
    for (const Entry& e : triggers) {
        switch (e.eventID) {
            case EventTriggerType::PointerEnter:
                mask |= kPointerEnter;
                break;
            case EventTriggerType::PointerExit:
                mask |= kPointerExit;
                break;
            case EventTriggerType::PointerDown:
                mask |= kPointerDown;
                break;
            case EventTriggerType::PointerUp:
                mask |= kPointerUp;
                break;
            case EventTriggerType::PointerClick:
                mask |= kPointerClick;
                break;
            case EventTriggerType::Drag:
                mask |= kDrag;
                break;
            case EventTriggerType::Scroll:
                mask |= kScroll;
                break;
        }
    }
    return mask;
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // Index loop: a callback may add entries.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) {
            // Invoked from a copy, since an added entry can make the vector move its storage while
            // the callback is still running.
            UIEvent<PointerEventData&> cb = triggers[i].callback;
            cb.Invoke(e);
        }
}

}  // namespace engine
