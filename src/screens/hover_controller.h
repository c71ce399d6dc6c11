#pragma once

#include "engine/Behaviour.h"
#include "engine/Vector3.h"

namespace screens {

// Button feedback: the button grows by 5 % with a "hover" sound while the pointer is over it, and a
// click plays "click" and puts it back to its own size. The enlargement is worked out once from the
// starting scale, so it never adds up. A button hidden while enlarged gets its own size back (no exit
// reaches a hidden button).
class hover_controller : public engine::Behaviour {
    ENGINE_COMPONENT(hover_controller)

public:
    engine::Vector3 firstScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 hover_scale{1.05f, 1.05f, 1.05f};

    void hover();
    void end_hover();
    void click();

    void Start() override;
    void OnDisable() override;

    // s + s * 5 / 100 for each component, in 32-bit floats.
    static engine::Vector3 Enlarged(engine::Vector3 s);

private:
    bool started_ = false;
};

}  // namespace screens
