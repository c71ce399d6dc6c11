#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace puzzle {

// Answers whether a screen point lies over the user interface, so that presses on buttons and panels
// do not also act on the board beneath them.
class MyRay : public engine::Behaviour {
    ENGINE_COMPONENT(MyRay)

public:
    static inline engine::Ref<MyRay> instance;
    static MyRay* getInstance() { return instance.get(); }

    // True when a graphic that takes the pointer lies under `pos` (pixels, origin bottom-left) on any
    // canvas of the loaded scenes.
    bool HasUI(engine::Vector2 pos) const;
    // The same through the current tester; false (with one log line per screen) when there is none.
    static bool Over(engine::Vector2 pos);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace puzzle
