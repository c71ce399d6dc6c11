#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace platform::services {

// While an overlay of ours is up, the game beneath must not react to the pointer. The game's own
// pointer-over-interface tests ask only their own canvas's raycaster, so the overlay alone would not
// stop them: every live canvas of the game gets a shield, an invisible full-size raycast target as its
// last child, for as long as any overlay holds it. Canvases that appear meanwhile (a scene loaded under
// an advertisement) are covered at the next Maintain(). The overlays' own canvases are left alone.
class InputShield : public engine::Component {
    ENGINE_COMPONENT(InputShield)

public:
    // An overlay goes up (covers the game at once) or comes down (the last one lifts the shields).
    static void Hold();
    static void Release();
    // Covers canvases that have no shield yet, while held. The overlays call it every step.
    static void Maintain();
    static int holders() { return holders_; }
    // Shields in place now.
    static int count();

private:
    static void Lift();
    static inline int holders_ = 0;
    static inline std::vector<engine::Ref<engine::GameObject>> shields_;
};

}  // namespace platform::services
