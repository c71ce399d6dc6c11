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
// "carveHintSeen"). While it shows it takes the layout's wide spot (between the top buttons, on a window
// wide enough that the spot is roomy and clears every control) or else its own place, so it never covers a
// control, the blank or the chisel. What would sit under it in the same place (an order's card) waits,
// hidden, and shows once the hint is gone.
class CarvingHint : public engine::Behaviour {
    ENGINE_COMPONENT(CarvingHint)

public:
    static constexpr const char* kSeenKey = "carveHintSeen";
    // The narrowest the wide spot may be (canvas units) for the hint's two lines to read.
    static constexpr float kMinWideWidth = 300.0f;

    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::GameObject> wideSpot;  // an invisible rectangle of the layout; may be unset
    engine::Ref<engine::GameObject> waiting;   // shown when the hint goes; may be unset

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Hide();
    bool ReachesCarving(engine::Vector2 at) const;
    // Puts the hint on the wide spot when that clears every shown control, else on its own place.
    void Place();

    struct Spot {
        engine::Vector2 anchorMin, anchorMax, pivot, position, size;
    };
    bool placeKept_ = false;
    Spot own_{};
};

}  // namespace screens
