#pragma once

#include "engine/Behaviour.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

// Keeps the camera on its object to the part of the window between the screen's top and bottom bars,
// so the board is fitted, zoomed and tapped where the player sees it and never under a bar. When the
// window changes size the board is fitted again.
class BoardView : public engine::Behaviour {
    ENGINE_COMPONENT(BoardView)

public:
    engine::Ref<engine::RectTransform> topBar;
    engine::Ref<engine::RectTransform> bottomBar;

    void Awake() override { Fit(true); }
    void Start() override { Fit(true); }
    void LateUpdate() override;

private:
    // Sets the camera's viewport from the bars as last laid out (`layoutNow`: laid out first); returns
    // whether it changed.
    bool Fit(bool layoutNow);
    engine::Rect last_{};
    int lastScreenW_ = 0;
    int lastScreenH_ = 0;
};

}  // namespace scenes
