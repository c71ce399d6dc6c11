#pragma once

#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A value between minValue and maxValue set by pressing or dragging along the control. The fill
// rectangle is stretched from the start to the value and the handle placed at the value (both through
// their anchors, so they follow any size). Setting the value by code fires onValueChanged like a drag
// does (SetValueWithoutNotify does not).
class Slider : public Selectable {
    ENGINE_COMPONENT(Slider)

public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void set_minValue(float v);
    void set_maxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void set_wholeNumbers(bool on);

    float value() const { return value_; }
    void set_value(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void set_normalizedValue(float n);

    unsigned pointerEvents() const override {
        return Selectable::pointerEvents() | kInitializePotentialDrag | kDrag;
    }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}

    // Puts the fill and the handle at the value (the layout calls it before laying out the children).
    void UpdateVisuals();
    void OnCloned(const CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void DragTo(Vector2 screenPoint);
    bool reverse() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    int axis() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    Vector2 grabOffset_{};  // pointer minus handle centre when the handle itself was pressed
};

}  // namespace engine
