/*
 * Translates pointer events on one control into flags that live on the showcase screen. Start adds
 * the trigger and its handlers, and each handler looks the screen up when its event arrives, so
 * the controls need no fixed reference to it. Controls on the same screen share the flags, and the
 * latest event wins.
 */
#include "screens/buttonClickController.h"

#include "engine/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "screens/showCaseController.h"

namespace screens {

namespace {

// The screen's flags; a control outside a showcase reports to nobody.
showCaseController* Screen() {
    return showCaseController::Instance.get();
}

}  // namespace

void buttonClickController::Start() {
    auto* trigger = gameObject()->AddComponent<engine::EventTrigger>();
    // The trigger keeps the handlers, so those that call back into this object hold a Ref and test
    // it first.
    engine::Ref<buttonClickController> self(this);
    trigger->AddEntry(engine::EventTriggerType::PointerEnter, [self](engine::PointerEventData& e) {
        if (self)
            self->OnPointerEnterDelegate(e);
    });
    trigger->AddEntry(engine::EventTriggerType::PointerExit, [self](engine::PointerEventData& e) {
        if (self)
            self->OnPointerExitDelegate(e);
    });
    trigger->AddEntry(engine::EventTriggerType::PointerClick, [](engine::PointerEventData&) {});
    trigger->AddEntry(engine::EventTriggerType::PointerDown, [](engine::PointerEventData&) {
        if (showCaseController* s = Screen())
            s->clicked = true;
    });
    trigger->AddEntry(engine::EventTriggerType::PointerUp, [](engine::PointerEventData&) {
        if (showCaseController* s = Screen())
            s->clicked = false;
    });
}

void buttonClickController::OnPointerEnterDelegate(engine::PointerEventData&) {
    // Coming back with the button still held sets `hover` alone; `clicked` waits for a press
    // event.
    if (showCaseController* s = Screen())
        s->hover = true;
}

void buttonClickController::OnPointerExitDelegate(engine::PointerEventData&) {
    if (showCaseController* s = Screen()) {
        s->hover = false;
        // Cleared here as well, so `clicked` does not depend on a release reaching a control the
        // pointer has already left.
        s->clicked = false;
    }
}

void buttonClickController::OnPointerClickDelegate(engine::PointerEventData&) {}

}  // namespace screens
