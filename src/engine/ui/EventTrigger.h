#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Scroll };

// Callbacks for pointer events on its object, in a list of entries (event kind + callbacks), run in
// entry order. It answers only the kinds it has entries for, so a trigger on a list tile does not keep
// the list from scrolling.
class EventTrigger : public Behaviour, public PointerHandler {
    ENGINE_COMPONENT(EventTrigger)

public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    // Appends an entry; returns it so more callbacks can be added.
    Entry& AddEntry(EventTriggerType type, std::function<void(PointerEventData&)> fn);

    unsigned pointerEvents() const override;
    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }

private:
    void Run(EventTriggerType type, PointerEventData& e);
};

}  // namespace engine
