#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace screens {

// Reports the pointer over and holding down a showcase control into the screen's `hover` and
// `clicked` flags. Leaving the control while it is held clears both.
class buttonClickController : public engine::Behaviour {
    ENGINE_COMPONENT(buttonClickController)

public:
    void OnPointerEnterDelegate(engine::PointerEventData& data);
    void OnPointerExitDelegate(engine::PointerEventData& data);
    void OnPointerClickDelegate(engine::PointerEventData& data);

    void Start() override;
};

}  // namespace screens
