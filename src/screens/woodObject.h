#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "lathe/Contour.h"
#include "lathe/Vector2.h"

namespace engine {
class GameObject;
}

namespace screens {

// The carrier of the finished piece: the object "Wood" the carving screen makes when the player moves on,
// holding a deactivated copy of the displayed piece, kept across the load of the showcase, which shows
// the copy and destroys the carrier before it leaves. There is only ever one: a newer carrier destroys
// a live older one.
class woodObject : public engine::Behaviour {
    ENGINE_COMPONENT(woodObject)

public:
    static inline engine::Ref<woodObject> Instance;

    // The deactivated copy of the finished piece's mesh object (a child of the carrier).
    engine::Ref<engine::GameObject> wood;
    // The piece's profile (local, below the axis) and the blank it was turned from (half length,
    // radius): what an export revolves again, finer than the screen's mesh.
    lathe::Contour profile;
    lathe::Vector2 blank{2.0f, 1.0f};

    void Awake() override;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;
};

}  // namespace screens
