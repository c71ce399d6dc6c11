/*
 * Turns pointer events and the interactable flag into a colour tint. The state is not stored: it
 * is worked out from three flags whenever it is needed, and the methods that change a flag then
 * call ApplyState to start the matching fade.
 */
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace engine {

void Selectable::set_interactable(bool on) {
    // Setting the same value again must not restart a fade.
    if (interactable_ == on)
        return;
    interactable_ = on;
    ApplyState(false);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority. Disabled hides the pointer flags without clearing
    // them, so they count again once the control is interactable.
    if (!interactable_)
        return SelectionState::Disabled;
    // A press dragged off the control shows as normal and becomes pressed again if the pointer
    // returns before release.
    if (pointerDown_ && pointerInside_)
        return SelectionState::Pressed;
    if (pointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get())
        return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyState(bool instant) {
    if (transition != Transition::ColorTint)
        return;
    Graphic* g = graphic();
    if (!g)
        return;
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    pointerInside_ = true;  // a finger lands where it presses
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    // Both flags are dropped so a control disabled in mid-press does not come back pressed.
    pointerInside_ = pointerDown_ = false;
    ApplyState(true);
}

void Selectable::OnCloned(const CloneMap& map) {
    map.Remap(targetGraphic);
}

void Selectable::Report(nlohmann::json& entry) const {
    entry["interactable"] = interactable_;
    // Indexed by the enum's value, so the names must keep the order of SelectionState.
    static constexpr const char* kStates[] = {"normal", "highlighted", "pressed", "disabled"};
    entry["state"] = kStates[static_cast<int>(currentSelectionState())];
}

}  // namespace engine
