#include "platform/services/AdOverlay.h"

#include "platform/services/InputShield.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace platform::services {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::UIFactory;
using engine::Vector2;

AdOverlay* AdOverlay::Open(Kind kind, const HouseAd& ad, float rewardedSeconds, Done done) {
    if (!engine::Runtime::Current()) {
        engine::Debug::LogWarning("local ads: no running game to show an advertisement in");
        if (done)
            done(kind == Kind::Rewarded ? Result::Skipped : Result::Closed);
        return nullptr;
    }
    GameObject* root = UIFactory::CreateCanvas("AdOverlay", {540.0f, 960.0f}, 0.5f, kSortOrder);
    engine::DontDestroyOnLoad(root);
    // A scene without an event system still needs the buttons to work.
    if (!engine::EventSystem::current())
        root->AddComponent<engine::EventSystem>();
    AdOverlay* overlay = root->AddComponent<AdOverlay>();
    overlay->kind_ = kind;
    overlay->duration_ = kind == Kind::Rewarded ? std::max(0.0f, rewardedSeconds) : 0.0f;
    overlay->done_ = std::move(done);
    overlay->Build(ad);
    showing_ = overlay;
    InputShield::Hold();
    engine::Debug::Log(kind == Kind::Rewarded ? "local ads: rewarded advertisement shown"
                                              : "local ads: interstitial shown");
    return overlay;
}

AdOverlay* AdOverlay::Showing() {
    return showing_.get();
}

void AdOverlay::Build(const HouseAd& ad) {
    engine::Transform* root = transform();

    Image* backdrop = UIFactory::CreatePanel(root, "Backdrop", {0.0f, 0.0f});
    backdrop->color = {0.04f, 0.05f, 0.08f, 0.97f};
    backdrop->cornerRadius = 0.0f;
    backdrop->shadowColor = Color::clear();
    backdrop->raycastTarget = true;
    RectTransform::Of(backdrop->gameObject())->Stretch();

    Image* card = UIFactory::CreatePanel(root, "Card", {460.0f, 660.0f});
    card->color = ad.card;
    card->raycastTarget = true;
    engine::Transform* c = card->transform();

    Text* label =
        UIFactory::CreateText(c, "Label", kind_ == Kind::Rewarded ? "Reward video" : "Advertisement",
                              {300.0f, 30.0f}, 20, engine::TextAnchor::MiddleLeft);
    label->color = {1.0f, 1.0f, 1.0f, 0.7f};
    RectTransform::Of(label->gameObject())->Place({0.0f, 1.0f}, {24.0f, -20.0f}, {300.0f, 30.0f});

    Text* title = UIFactory::CreateText(c, "Title", ad.title, {420.0f, 70.0f}, 48);
    title->bold = true;
    RectTransform::Of(title->gameObject())->Place({0.5f, 1.0f}, {0.0f, -70.0f}, {420.0f, 70.0f});

    // The picture: a small grid of tiles, like the puzzle's cells.
    const int rows = static_cast<int>(ad.picture.size());
    int cols = 0;
    for (const std::string& r : ad.picture)
        cols = std::max(cols, static_cast<int>(r.size()));
    if (rows > 0 && cols > 0) {
        const float cell = std::min(260.0f / static_cast<float>(cols), 200.0f / static_cast<float>(rows));
        Image* pic = UIFactory::CreatePanel(c, "Picture", {cell * cols + 24.0f, cell * rows + 24.0f});
        pic->color = {1.0f, 1.0f, 1.0f, 0.95f};
        pic->cornerRadius = 14.0f;
        RectTransform::Of(pic->gameObject())
            ->Place({0.5f, 0.5f}, {0.0f, 80.0f}, {cell * cols + 24.0f, cell * rows + 24.0f});
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < static_cast<int>(ad.picture[y].size()); ++x) {
                if (ad.picture[y][x] != '#')
                    continue;
                Image* t = UIFactory::CreatePanel(pic->transform(), "Cell", {cell - 3.0f, cell - 3.0f});
                t->color = ad.accent;
                t->cornerRadius = cell * 0.2f;
                t->shadowColor = Color::clear();
                t->raycastTarget = false;
                RectTransform::Of(t->gameObject())
                    ->Place({0.0f, 1.0f}, {13.5f + x * cell, -13.5f - y * cell}, {cell - 3.0f, cell - 3.0f});
            }
    }

    Text* tagline = UIFactory::CreateText(c, "Tagline", ad.tagline, {400.0f, 90.0f}, 26);
    RectTransform::Of(tagline->gameObject())->Place({0.5f, 0.0f}, {0.0f, 190.0f}, {400.0f, 90.0f});
    Text* action = UIFactory::CreateText(c, "Action", ad.action, {400.0f, 40.0f}, 24);
    action->color = ad.accent;
    action->bold = true;
    RectTransform::Of(action->gameObject())->Place({0.5f, 0.0f}, {0.0f, 130.0f}, {400.0f, 40.0f});

    if (kind_ == Kind::Interstitial) {
        close_ = CornerButton(root, "CloseButton", "Close", &AdOverlay::Close);
    } else {
        Image* track = UIFactory::CreatePanel(c, "ProgressTrack", {400.0f, 18.0f});
        track->color = {0.0f, 0.0f, 0.0f, 0.35f};
        track->cornerRadius = 9.0f;
        track->shadowColor = Color::clear();
        RectTransform::Of(track->gameObject())->Place({0.5f, 0.0f}, {0.0f, 70.0f}, {400.0f, 18.0f});
        Image* fill = UIFactory::CreatePanel(track->transform(), "ProgressFill", {0.0f, 0.0f});
        fill->color = ad.accent;
        fill->cornerRadius = 9.0f;
        fill->shadowColor = Color::clear();
        fill->raycastTarget = false;
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        RectTransform::Of(fill->gameObject())->Stretch();
        fill_ = fill;

        Text* countdown =
            UIFactory::CreateText(c, "Countdown", "", {260.0f, 36.0f}, 22, engine::TextAnchor::MiddleLeft);
        RectTransform::Of(countdown->gameObject())->Place({0.0f, 0.0f}, {30.0f, 20.0f}, {260.0f, 36.0f});
        countdown_ = countdown;

        skip_ = CornerButton(root, "SkipButton", "Skip", &AdOverlay::Skip);
        ShowProgress();
    }
}

engine::Button* AdOverlay::CornerButton(engine::Transform* root, const std::string& name,
                                        const std::string& label, void (AdOverlay::*action)()) {
    engine::Button* button = UIFactory::CreateButton(root, name, label, {150.0f, 64.0f});
    RectTransform::Of(button->gameObject())->Place({1.0f, 1.0f}, {-20.0f, -20.0f}, {150.0f, 64.0f});
    engine::Ref<AdOverlay> self(this);
    button->onClick.AddListener([self, action] {
        if (AdOverlay* o = self.get())
            (o->*action)();
    });
    return button;
}

void AdOverlay::ShowProgress() {
    if (Image* f = fill_.get())
        f->fillAmount = duration_ > 0.0f ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    if (Text* t = countdown_.get()) {
        const int left = static_cast<int>(std::ceil(std::max(0.0f, duration_ - elapsed_)));
        t->text = "Reward in " + std::to_string(left) + " s";
    }
}

void AdOverlay::FixedUpdate() {
    if (!finished_)
        InputShield::Maintain();
}

void AdOverlay::Update() {
    if (!finished_)
        InputShield::Maintain();
    if (finished_ || kind_ != Kind::Rewarded)
        return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    ShowProgress();
    if (elapsed_ >= duration_)
        Finish(Result::Completed);
}

void AdOverlay::Close() {
    Finish(kind_ == Kind::Rewarded ? Result::Skipped : Result::Closed);
}

void AdOverlay::Skip() {
    Finish(kind_ == Kind::Rewarded ? Result::Skipped : Result::Closed);
}

void AdOverlay::Finish(Result result, bool takeDown) {
    if (finished_)
        return;
    finished_ = true;
    if (showing_.get() == this)
        showing_.reset();
    InputShield::Release();
    // The overlay stays up (and keeps the pointer) until the end of this frame.
    if (takeDown)
        engine::Destroy(gameObject());
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(result);
}

void AdOverlay::OnDestroy() {
    // Taken down from outside (the game quits, a test ends): the advertisement did not complete.
    if (!finished_)
        Finish(kind_ == Kind::Rewarded ? Result::Skipped : Result::Closed, false);
}

void AdOverlay::Report(nlohmann::json& entry) const {
    entry["kind"] = kind_ == Kind::Rewarded ? "rewarded" : "interstitial";
    entry["elapsed"] = elapsed_;
    entry["duration"] = duration_;
}

}  // namespace platform::services
