#include "screens/CarvingHint.h"

#include <vector>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"

namespace screens {

void CarvingHint::Start() {
    const bool seen = engine::PlayerPrefs::GetInt(kSeenKey) == 1;
    if (engine::GameObject* h = hint.get())
        h->SetActive(!seen);
    if (seen)
        set_enabled(false);  // nothing to watch for
}

void CarvingHint::Update() {
    bool pressed = false;
    engine::Vector2 at;
    if (engine::Input::GetMouseButtonDown(0)) {
        pressed = true;
        at = engine::Vector2(engine::Input::mousePosition());
    }
    for (int i = 0; !pressed && i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) {
            pressed = true;
            at = engine::Input::GetTouch(i).position;
        }
    if (pressed && ReachesCarving(at))
        Hide();
}

bool CarvingHint::ReachesCarving(engine::Vector2 at) const {
    // A press on a button, a panel or an ad's shield is not a carving press (the hint card itself is no
    // obstacle: a tap on it is a player who has read it). The event system may already have handled this
    // press and closed what it landed on, so its word counts too.
    const engine::GameObject* h = hint.get();
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAllAt(at, hits);
    for (const engine::RaycastResult& r : hits) {
        const bool onHint =
            h && r.gameObject && (r.gameObject == h || r.gameObject->transform()->IsChildOf(h->transform()));
        if (!onHint)
            return false;
    }
    const engine::EventSystem* es = engine::EventSystem::current();
    return hits.size() > 0 || !(es && es->PressBeganOverObjectThisFrame());
}

void CarvingHint::Hide() {
    if (engine::GameObject* h = hint.get())
        h->SetActive(false);
    engine::PlayerPrefs::SetInt(kSeenKey, 1);
    set_enabled(false);
}

void CarvingHint::OnCloned(const engine::CloneMap& map) {
    map.Remap(hint);
}

}  // namespace screens
