#pragma once

#include "engine/Behaviour.h"

namespace scenes {

// Shrinks a card (a panel of fixed size in the middle of the screen) evenly so it keeps a margin
// inside its parent on a narrow window, such as a phone's 390 pixels; on wider windows it stays at its
// own size.
class FitCard : public engine::Behaviour {
    ENGINE_COMPONENT(FitCard)

public:
    float margin = 12.0f;  // canvas units left free on either side

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace scenes
