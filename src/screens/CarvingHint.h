#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {
class GameObject;
}

namespace screens {

// The first carving's hint ("drag from below the wood"): shown until the player first presses the
// pointer on the carving itself (not on the interface or over an ad), then gone for good (stored under
// "carveHintSeen").
class CarvingHint : public engine::Behaviour {
    ENGINE_COMPONENT(CarvingHint)

public:
    static constexpr const char* kSeenKey = "carveHintSeen";

    engine::Ref<engine::GameObject> hint;

    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Hide();
    bool ReachesCarving(engine::Vector2 at) const;
};

}  // namespace screens
