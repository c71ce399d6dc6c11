#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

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

    void Awake() override;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;
};

}  // namespace screens
