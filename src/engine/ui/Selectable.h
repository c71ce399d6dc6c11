#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Colours a control's target graphic is tinted with in each state (multiplied with the graphic's own
// colour), and how long a change of state takes to fade in.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// The base of the controls the player presses (Button, Slider): the interactable flag, the pointer
// states (normal, hovered, pressed, disabled) and the colour tint of the target graphic (by default
// the graphic on the control's own object).
class Selectable : public Behaviour, public PointerHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    enum class Transition { None, ColorTint };

    Selectable() = default;
    // A copy starts with the pointer away from it.
    Selectable(const Selectable& o)
        : Behaviour(o),
          PointerHandler(o),
          transition(o.transition),
          colors(o.colors),
          targetGraphic(o.targetGraphic),
          interactable_(o.interactable_) {}

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // null: the graphic on this object

    bool interactable() const { return interactable_; }
    void set_interactable(bool on);
    bool IsInteractable() const { return interactable_; }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    Graphic* graphic() const;

    unsigned pointerEvents() const override {
        return kPointerEnter | kPointerExit | kPointerDown | kPointerUp;
    }
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

protected:
    // Re-tints the target graphic for the current state; `instant` skips the fade.
    void ApplyState(bool instant);

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine
