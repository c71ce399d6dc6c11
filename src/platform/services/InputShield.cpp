#include "platform/services/InputShield.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/RateDialogOverlay.h"

namespace platform::services {

namespace {

bool IsOverlay(const engine::Canvas* c) {
    const engine::GameObject* go = c->gameObject();
    return go->GetComponent<AdOverlay>() || go->GetComponent<RateDialogOverlay>();
}

InputShield* ShieldOf(const engine::Canvas* c) {
    for (const auto& child : c->gameObject()->children())
        if (auto* s = child->GetComponent<InputShield>())
            return s;
    return nullptr;
}

}  // namespace

void InputShield::Hold() {
    ++holders_;
    Maintain();
}

void InputShield::Release() {
    if (holders_ > 0)
        --holders_;
    if (holders_ == 0)
        Lift();
}

void InputShield::Maintain() {
    if (holders_ == 0)
        return;
    for (engine::Canvas* c : engine::Canvas::LiveCanvases()) {
        if (IsOverlay(c))
            continue;
        if (InputShield* s = ShieldOf(c)) {
            // Keep it the last child, so it stays above whatever the game adds meanwhile.
            s->gameObject()->MoveToSiblingIndex(static_cast<int>(c->gameObject()->children().size()) - 1);
            continue;
        }
        engine::GameObject* go = engine::GameObject::Create("InputShield", c->transform());
        engine::RectTransform::Of(go)->Stretch();
        auto* img = go->AddComponent<engine::Image>();
        img->color = engine::Color::clear();
        img->raycastTarget = true;
        go->AddComponent<InputShield>();
        shields_.emplace_back(go);
    }
}

int InputShield::count() {
    int n = 0;
    for (const auto& ref : shields_)
        if (engine::GameObject* go = ref.get(); go && go->GetComponent<InputShield>())
            ++n;
    return n;
}

void InputShield::Lift() {
    // Also the shields of canvases that are inactive now. The marker goes at once (so an overlay opened
    // in the same frame makes fresh shields); the object, with its image, at the end of the frame, as
    // the frame loop may be walking its behaviours.
    for (const auto& ref : shields_)
        if (engine::GameObject* go = ref.get()) {
            if (auto* marker = go->GetComponent<InputShield>())
                go->RemoveComponent(marker);
            engine::Destroy(go);
        }
    shields_.clear();
}

}  // namespace platform::services
