#pragma once

#include "engine/Color.h"
#include "engine/render/RenderWorldMember.h"

namespace engine {

// A directional key light shining along its transform's +z. The renderer uses the first live,
// enabled light as the key; its fill light, ambient and environment reflection are derived from it
// (a cooler fill from the opposite side, ambient from `ambientColor`).
class Light : public RenderWorldMember {
    ENGINE_COMPONENT(Light)

public:
    Color color{1.0f, 0.93f, 0.82f, 1.0f};  // warm studio key
    float intensity = 1.0f;
    Color fillColor{0.55f, 0.62f, 0.75f, 1.0f};
    float fillIntensity = 0.35f;
    Color ambientColor{0.32f, 0.28f, 0.26f, 1.0f};

    // The first live, enabled light of the loaded scenes, or null.
    static Light* key();

    void Report(nlohmann::json& entry) const override;

protected:
    void JoinWorld(RenderWorld& world) override;
};

}  // namespace engine
