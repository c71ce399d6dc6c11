#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace screens {

// The carving screen's manager. What the carving core reads on every cut lives here: the manager of the
// current carving screen, the number of the chisel in use, each chisel's shavings colour and the burst
// shown when a piece breaks off.
class MyGameManager : public engine::Behaviour {
    ENGINE_COMPONENT(MyGameManager)

public:
    // The manager of the current carving screen; a later carving screen's manager replaces it.
    static inline engine::Ref<MyGameManager> Instance;

    // The chisel in use: index of its cutting sound and of its shavings colour.
    std::int32_t selectKnife = 0;
    // Shavings colour per chisel number.
    std::vector<engine::Color> particleColorList;
    // The burst spawned where a piece breaks off.
    std::shared_ptr<engine::GameObject> explosionPrefab;

    void Awake() override;
    void Report(nlohmann::json& entry) const override;
};

}  // namespace screens
