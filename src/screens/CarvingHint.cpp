#include "screens/CarvingHint.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"

namespace screens {

void CarvingHint::Start() {
    const bool seen = engine::PlayerPrefs::GetInt(kSeenKey) == 1;
    if (engine::GameObject* h = hint.get())
        h->SetActive(!seen);
    if (seen)
        set_enabled(false);  // nothing to watch for
}

void CarvingHint::Update() {
    bool pressed = engine::Input::GetMouseButtonDown(0);
    for (int i = 0; !pressed && i < engine::Input::touchCount(); ++i)
        pressed = engine::Input::GetTouch(i).phase == engine::TouchPhase::Began;
    if (pressed)
        Hide();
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
