#include "platform/services/RateDialogOverlay.h"

#include "platform/services/InputShield.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace platform::services {

using engine::Color;
using engine::RectTransform;
using engine::UIFactory;

namespace {
const Color kStarOn{1.0f, 0.78f, 0.18f, 1.0f};
const Color kStarOff{1.0f, 1.0f, 1.0f, 0.35f};
}  // namespace

RateDialogOverlay* RateDialogOverlay::Open(const std::string& title, const std::string& storeUrl) {
    if (!engine::Runtime::Current()) {
        engine::Debug::LogWarning("rate dialog: no running game to show it in");
        return nullptr;
    }
    engine::GameObject* root = UIFactory::CreateCanvas("RateDialog", {540.0f, 960.0f}, 0.5f, kSortOrder);
    engine::DontDestroyOnLoad(root);
    if (!engine::EventSystem::current())
        root->AddComponent<engine::EventSystem>();
    auto* d = root->AddComponent<RateDialogOverlay>();
    d->storeUrl_ = storeUrl;
    d->Build(title);
    showing_ = d;
    InputShield::Hold();
    return d;
}

RateDialogOverlay* RateDialogOverlay::Showing() {
    return showing_.get();
}

void RateDialogOverlay::Build(const std::string& title) {
    engine::Transform* root = transform();
    engine::Image* backdrop = UIFactory::CreatePanel(root, "Backdrop", {0.0f, 0.0f});
    backdrop->color = {0.0f, 0.0f, 0.0f, 0.6f};
    backdrop->cornerRadius = 0.0f;
    backdrop->shadowColor = Color::clear();
    RectTransform::Of(backdrop->gameObject())->Stretch();

    engine::Image* card = UIFactory::CreatePanel(root, "Card", {460.0f, 420.0f});
    engine::Transform* c = card->transform();
    engine::Text* t = UIFactory::CreateText(c, "Title", title, {420.0f, 60.0f}, 34);
    t->bold = true;
    RectTransform::Of(t->gameObject())->Place({0.5f, 1.0f}, {0.0f, -30.0f}, {420.0f, 60.0f});
    engine::Text* ask = UIFactory::CreateText(
        c, "Question", "Would you rate it in the store? It helps a lot.", {400.0f, 70.0f}, 24);
    RectTransform::Of(ask->gameObject())->Place({0.5f, 1.0f}, {0.0f, -95.0f}, {400.0f, 70.0f});

    engine::Ref<RateDialogOverlay> self(this);
    for (int i = 0; i < 5; ++i) {
        engine::Button* star =
            UIFactory::CreateButton(c, "Star" + std::to_string(i + 1), "\u2605", {64.0f, 64.0f});
        if (auto* img = star->GetComponent<engine::Image>()) {
            img->color = Color::clear();
            img->shadowColor = Color::clear();
        }
        engine::Text* label = star->gameObject()->GetComponentInChildren<engine::Text>();
        if (label) {
            label->resizeTextMaxSize = label->fontSize = 52;
            label->color = kStarOff;
        }
        RectTransform::Of(star->gameObject())->Place({0.5f, 0.5f}, {(i - 2) * 72.0f, 0.0f}, {64.0f, 64.0f});
        star->onClick.AddListener([self, i] {
            if (RateDialogOverlay* d = self.get())
                d->SetStars(i + 1);
        });
        starButtons_.emplace_back(star);
        starTexts_.emplace_back(label);
    }

    engine::Button* later = UIFactory::CreateButton(c, "LaterButton", "Later", {190.0f, 76.0f});
    later->GetComponent<engine::Image>()->color = {0.45f, 0.47f, 0.52f, 1.0f};
    RectTransform::Of(later->gameObject())->Place({0.0f, 0.0f}, {30.0f, 30.0f}, {190.0f, 76.0f});
    later->onClick.AddListener([self] {
        if (RateDialogOverlay* d = self.get())
            d->Later();
    });
    later_ = later;

    engine::Button* rate = UIFactory::CreateButton(c, "RateButton", "Rate", {190.0f, 76.0f});
    RectTransform::Of(rate->gameObject())->Place({1.0f, 0.0f}, {-30.0f, 30.0f}, {190.0f, 76.0f});
    rate->onClick.AddListener([self] {
        if (RateDialogOverlay* d = self.get())
            d->Rate();
    });
    rate_ = rate;
}

engine::Button* RateDialogOverlay::starButton(int index) const {
    return index >= 0 && index < static_cast<int>(starButtons_.size()) ? starButtons_[index].get() : nullptr;
}

void RateDialogOverlay::SetStars(int count) {
    stars_ = count < 0 ? 0 : (count > 5 ? 5 : count);
    for (int i = 0; i < static_cast<int>(starTexts_.size()); ++i)
        if (engine::Text* t = starTexts_[i].get())
            t->color = i < stars_ ? kStarOn : kStarOff;
}

void RateDialogOverlay::Rate() {
    if (closed_)
        return;
    Dismiss();
    engine::Application::OpenURL(storeUrl_);
}

void RateDialogOverlay::Later() {
    if (closed_)
        return;
    Dismiss();
}

void RateDialogOverlay::FixedUpdate() {
    if (!closed_)
        InputShield::Maintain();
}

void RateDialogOverlay::Update() {
    if (!closed_)
        InputShield::Maintain();
}

void RateDialogOverlay::OnDestroy() {
    // Taken down from outside (the game quits, a test ends).
    if (!closed_) {
        closed_ = true;
        if (showing_.get() == this)
            showing_.reset();
        InputShield::Release();
    }
}

void RateDialogOverlay::Dismiss() {
    closed_ = true;
    if (showing_.get() == this)
        showing_.reset();
    InputShield::Release();
    engine::Destroy(gameObject());
}

void RateDialogOverlay::Report(nlohmann::json& entry) const {
    entry["stars"] = stars_;
    entry["storeUrl"] = storeUrl_;
}

}  // namespace platform::services
