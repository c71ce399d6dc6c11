/*
 * Keeps an on/off state and mirrors it into two objects and a fill image, each of which may be
 * unset.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/ui/Image.h"

namespace engine {

void Toggle::set_isOn(bool on) {
    if (on == on_)
        return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on_);
}

// Calls Show even for an unchanged state, so a caller can refresh the objects after assigning
// them.
void Toggle::SetIsOnWithoutNotify(bool on) {
    on_ = on;
    Show();
}

void Toggle::Show() {
    if (GameObject* g = onObject.get())
        g->SetActive(on_);
    if (GameObject* g = offObject.get())
        g->SetActive(!on_);
    if (Image* f = fill.get())
        f->color = on_ ? onColor : offColor;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !interactable())
        return;
    // The state and onValueChanged come first, so onClick listeners already see the new value.
    set_isOn(!on_);
    Press();
}

void Toggle::OnCloned(const CloneMap& map) {
    Button::OnCloned(map);
    map.Remap(onObject);
    map.Remap(offObject);
    map.Remap(fill);
}

void Toggle::Report(nlohmann::json& entry) const {
    Button::Report(entry);
    entry["isOn"] = on_;
}

}  // namespace engine
