#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace scenes {

// Plays a sound of the sound registry when the pointer goes down on its object (a button's press is
// heard at once, whatever the button then does).
class PressSound : public engine::Behaviour, public engine::PointerHandler {
    ENGINE_COMPONENT(PressSound)

public:
    std::string soundName = "click";

    unsigned pointerEvents() const override { return engine::kPointerDown; }
    void OnPointerDown(engine::PointerEventData&) override;
};

}  // namespace scenes
