#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace screens {

// The showcase's turntable: a drag that starts outside the controls (one finger or the mouse) turns
// the piece on its stand about the upright axis, and the stand's top stays under the piece's foot
// whatever the zoom. On the turntable's own object; `stand` is the plinth, `piece` the shown copy
// (the showcase's copy when not set).
class PieceStand : public engine::Behaviour {
    ENGINE_COMPONENT(PieceStand)

public:
    engine::Ref<engine::Transform> stand;
    engine::Ref<engine::GameObject> piece;
    float degreesPerPixel = 0.45f;

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

    // Degrees the piece has been turned by dragging.
    float turned() const { return turned_; }

private:
    bool dragging_ = false;
    float lastX_ = 0.0f;
    float turned_ = 0.0f;
};

}  // namespace screens
