#include "puzzle/MyRay.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"

namespace puzzle {

namespace {
// Whether the missing tester has been reported since the last one was created (one line, not one a frame).
bool g_reported = false;
}  // namespace

void MyRay::Awake() {
    instance = this;
    g_reported = false;
}

void MyRay::OnDestroy() {
    if (instance.get() == this)
        instance.reset();
}

bool MyRay::HasUI(engine::Vector2 pos) const {
    // Every canvas counts: the screen's panels, the message, and any overlay put over the game.
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAllAt(pos, hits);
    return !hits.empty();
}

bool MyRay::Over(engine::Vector2 pos) {
    if (MyRay* r = instance.get())
        return r->HasUI(pos);
    if (!g_reported) {
        g_reported = true;
        engine::Debug::LogError(
            "MyRay: no pointer-over-interface tester in the scene; the board takes every press");
    }
    return false;
}

}  // namespace puzzle
