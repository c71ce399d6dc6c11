#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A pressable control: onClick fires when the pointer is pressed and released over it while it is
// interactable, active and enabled.
class Button : public Selectable {
    ENGINE_COMPONENT(Button)

public:
    UIEvent<> onClick;

    unsigned pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData&) override;
    // What a click does, for code and tests that press the button without a pointer.
    void Press();
};

}  // namespace engine
