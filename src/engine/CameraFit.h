#pragma once

#include "engine/Behaviour.h"

namespace engine {

// Keeps a rectangle of the plane z = 0 (centred on the camera's line of sight) in view whatever the
// window's shape: every frame it widens the camera's vertical field of view just enough that
// `halfWidth` and `halfHeight` both fit, tall phones and wide desktop windows alike. On a view wider
// than tall it can also move the camera sideways by `wideShift` times the visible half width, so the
// subject stands to the left of an interface laid out down the middle.
class CameraFit : public Behaviour {
    ENGINE_COMPONENT(CameraFit)

public:
    float halfWidth = 2.6f;
    float halfHeight = 4.0f;
    float wideShift = 0.0f;

    // The vertical field of view (degrees) that shows both half-extents at `distance` for a view of
    // `aspect` (width over height).
    static float FieldOfView(float halfWidth, float halfHeight, float distance, float aspect);

    void Start() override;
    void LateUpdate() override { Fit(); }

private:
    void Fit();
    float baseX_ = 0.0f;
};

}  // namespace engine
