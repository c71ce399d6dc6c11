#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {
class GameObject;
}

namespace screens {

// Moves its own interface element to the rectangle of `wideSpot` (an invisible rectangle of the same
// layout) while the window is at least `wideAspect` times wider than tall, and back to the element's
// own rectangle otherwise: a layout's landscape place, kept as data beside the portrait one.
class WideSpot : public engine::Behaviour {
    ENGINE_COMPONENT(WideSpot)

public:
    engine::Ref<engine::GameObject> wideSpot;
    float wideAspect = 1.2f;

    static bool IsWide(float wideAspect);
    bool wide() const { return wide_; }

    void Start() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    struct Spot {
        engine::Vector2 anchorMin, anchorMax, pivot, position, size;
    };
    static Spot SpotOf(engine::GameObject* go);
    static void Put(engine::GameObject* go, const Spot& s);
    void Place();

    Spot own_{};
    bool kept_ = false;
    bool wide_ = false;
};

}  // namespace screens
