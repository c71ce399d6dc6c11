#pragma once

#include <limits>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A vertical scroll area: `content` (a child of `viewport`, usually anchored to its top and sized by
// a grid) moves up and down inside the viewport when dragged or wheeled. Elastic lets it be pulled
// past the ends and springs back; Clamped stops at the ends. After a drag it glides on and slows down
// (inertia). The viewport should carry a RectMask2D so what lies outside is neither drawn nor hit.
class ScrollRect : public Behaviour, public PointerHandler {
    ENGINE_COMPONENT(ScrollRect)

public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rectangle
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 60.0f;  // canvas units per wheel step
    UIEvent<Vector2> onValueChanged;

    // 1 at the top of the content, 0 at the bottom.
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float v);
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = 0.0f; }

    unsigned pointerEvents() const override {
        return kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag | kScroll;
    }
    void OnInitializePotentialDrag(PointerEventData&) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override;
    void OnScroll(PointerEventData& e) override;

    void LateUpdate() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

private:
    RectTransform* view() const;
    bool Ready() const;
    // Content's lower and upper edge in the viewport's space, for content at anchored y `y`.
    void ContentSpan(float y, float& lo, float& hi) const;
    // How far content at anchored y `y` must move to be back inside the allowed range.
    float OffsetAt(float y) const;
    void SetContentY(float y);
    // Where the content is, to the fraction of a pixel (what it shows is rounded to whole pixels).
    float ContentY() const;

    bool dragging_ = false;
    float velocity_ = 0.0f;
    float pointerStartY_ = 0.0f;
    float contentStartY_ = 0.0f;
    float prevY_ = 0.0f;
    float exactY_ = 0.0f;
    float shownY_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace engine
