#pragma once

#include "engine/Behaviour.h"

namespace lathe {

// A piece that broke off the workpiece, falling under gravity until it lands on the lathe's bed: it
// bounces a little, slides and tumbles to rest there. Its object is centred on the piece, so it turns
// about its own middle; `radius` is the piece's largest radius, the height its middle keeps above the bed.
class FallingPiece : public engine::Behaviour {
    ENGINE_COMPONENT(FallingPiece)

public:
    // World height of the bed's top.
    float floorY = 0.0f;
    float radius = 0.0f;
    // Share of the falling speed kept in a bounce, and of the sliding and turning speed at each landing.
    float bounce = 0.3f;
    float grip = 0.6f;
    // Times it has touched the bed.
    int landings = 0;

    void FixedUpdate() override;
    void Report(nlohmann::json& entry) const override;
};

}  // namespace lathe
