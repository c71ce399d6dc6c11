#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class CameraFit;
class GameObject;
class GridLayoutGroup;
}  // namespace engine

namespace screens {

// The carving screen's framing in a window wider than tall. A tall window keeps the camera's own fit
// (the whole blank and chisel in view) and the chisel bar along the bottom. A wide one would show the
// blank small between a headstock and a tailstock that fill the screen, so here the camera comes
// closer: the blank spans `blankShare` of the width with its top just under the top bar, the chisel
// bar stands upright at the right edge (the layout's wide spot, `wideColumns` columns), clear of the
// blank and of the chisel below it, and the order's card moves up into the top bar's middle.
class CarvingFraming : public engine::Behaviour {
    ENGINE_COMPONENT(CarvingFraming)

public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::CameraFit> fit;
    // The blank: the world height of its top and half its length (its middle is on the camera's x).
    float blankTop = 2.5f;
    float blankHalfLength = 2.2f;
    float blankRadius = 0.9f;
    // Share of the window's width the blank spans when the window is wide.
    float blankShare = 0.5f;
    // Windows at least this much wider than tall are framed wide.
    float wideAspect = 1.2f;
    // Pixels (at the reference size) between the top bar and the wood.
    float margin = 14.0f;

    engine::Ref<engine::GameObject> topBar;
    // The chisel bar's list: `wideColumns` columns while the bar stands upright (the bar and the order
    // card move to their wide spots by their own WideSpot).
    engine::Ref<engine::GridLayoutGroup> chiselGrid;
    int wideColumns = 2;

    // Whether the last frame was framed wide.
    bool wide() const { return wide_; }

    void Start() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

private:
    void Frame();

    bool kept_ = false;
    bool wide_ = false;
    float tallY_ = 0.0f;
    int tallColumns_ = 0;
};

}  // namespace screens
