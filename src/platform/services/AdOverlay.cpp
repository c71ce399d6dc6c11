/*
 * Puts an advertisement on screen from the "ad" layout, runs it and reports how it ended. Open
 * attaches the component, Build fills in the texts and wires the buttons, and Open then records
 * the overlay in showing_ and takes a hold on InputShield. Close, Skip, the countdown in Update
 * and OnDestroy all lead to Finish, where finished_ lets only the first through. Button and back
 * key callbacks go through a Ref and do nothing when it yields null.
 */
#include "platform/services/AdOverlay.h"

#include "platform/services/InputShield.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/BackKey.h"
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
#include "engine/ui/UiLayout.h"

namespace platform::services {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

AdOverlay* AdOverlay::Open(Kind kind, const HouseAd& ad, float rewardedSeconds, Done done) {
    if (!engine::Runtime::Current()) {
        engine::Debug::LogWarning("local ads: no running game to show an advertisement in");
        if (done)
            done(kind == Kind::Rewarded ? Result::Skipped : Result::Closed);
        return nullptr;
    }
    engine::UiLayout layout = engine::UiLayout::Load("ad");
    GameObject* root = layout.root();
    root->set_name("AdOverlay");
    if (auto* canvas = root->GetComponent<engine::Canvas>())
        canvas->sortOrder = kSortOrder;
    engine::DontDestroyOnLoad(root);
    // A scene without an event system still needs the buttons to work.
    if (!engine::EventSystem::current())
        root->AddComponent<engine::EventSystem>();
    AdOverlay* overlay = root->AddComponent<AdOverlay>();
    overlay->kind_ = kind;
    // A negative time counts as zero, which makes the first Update complete the advertisement.
    overlay->duration_ = kind == Kind::Rewarded ? std::max(0.0f, rewardedSeconds) : 0.0f;
    overlay->done_ = std::move(done);
    // Build reads kind_, and duration_ through ShowProgress, so both must be set before it.
    overlay->Build(layout, ad);
    // The back key closes it as its close button would, once that button is shown; before (a rewarded
    // advertisement has none) the key does nothing, and nothing beneath the advertisement closes either.
    auto* back = root->AddComponent<engine::BackKey>();
    back->order = kSortOrder;
    engine::Ref<AdOverlay> self(overlay);
    back->ready = [self] {
        const AdOverlay* o = self.get();
        const engine::Button* b = o ? o->closeButton() : nullptr;
        return b && b->gameObject()->activeInHierarchy() && b->interactable();
    };
    back->onBack = [self] {
        if (AdOverlay* o = self.get())
            o->Close();
    };
    showing_ = overlay;
    // Balanced by the single Release in Finish. Hold covers every live canvas that carries no
    // overlay component, so the AdOverlay must already be on the root or its own canvas would be
    // shielded too.
    InputShield::Hold();
    engine::Debug::Log(kind == Kind::Rewarded ? "local ads: rewarded advertisement shown"
                                              : "local ads: interstitial shown");
    return overlay;
}

AdOverlay* AdOverlay::Showing() {
    return showing_.get();
}

void AdOverlay::Build(const engine::UiLayout& layout, const HouseAd& ad) {
    layout.Get<Image>("Card")->color = ad.card;
    layout.Get<Text>("Card/Tag/Label")->text = kind_ == Kind::Rewarded ? "Reward video" : "Advertisement";
    layout.Get<Text>("Card/Title")->text = ad.title;
    layout.Get<Text>("Card/Tagline")->text = ad.tagline;
    layout.Get<Image>("Card/Action")->color = ad.accent;
    actionLabel_ = layout.Get<Text>("Card/Action/Label");
    actionLabel_->text = ad.action;
    storeUrl_ = ad.storeUrl;

    // The picture: a small grid of tiles, like the puzzle's cells, as large as the layout's box allows.
    Image* pic = layout.Get<Image>("Card/Picture");
    const int rows = static_cast<int>(ad.picture.size());
    int cols = 0;
    for (const std::string& r : ad.picture)
        cols = std::max(cols, static_cast<int>(r.size()));
    // The cell size is the smaller of the two fits, which keeps tiles square, and the box then
    // shrinks around the grid. A 238 x 178 box leaves room for 210 x 150; with 7 columns and 6
    // rows the fits are 30 and 25, so cells are 25 and the box becomes 203 x 178. Rows may differ
    // in length: the longest sets the columns.
    if (rows > 0 && cols > 0) {
        constexpr float kInset = 14.0f;
        RectTransform* box = RectTransform::Of(pic->gameObject());
        const Vector2 room = box->sizeDelta - Vector2{2 * kInset, 2 * kInset};
        const float cell = std::min(room.x / static_cast<float>(cols), room.y / static_cast<float>(rows));
        box->sizeDelta = {cell * cols + 2 * kInset, cell * rows + 2 * kInset};
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < static_cast<int>(ad.picture[y].size()); ++x) {
                if (ad.picture[y][x] != '#')
                    continue;
                GameObject* go = GameObject::Create("Cell", pic->transform());
                // Each tile is 3 units smaller than its cell and set in by 1.5, which leaves a gap
                // of 3 between neighbours. Rows go down, hence the negative y: with cells of 25,
                // column 2 of row 0 lands at (65.5, -15.5) with size 22.
                RectTransform::Of(go)->Place({0.0f, 1.0f},
                                             {kInset + 1.5f + x * cell, -kInset - 1.5f - y * cell},
                                             {cell - 3.0f, cell - 3.0f});
                Image* t = go->AddComponent<Image>();
                t->color = ad.accent;
                t->cornerRadius = cell * 0.22f;
                t->raycastTarget = false;
            }
    } else {
        pic->gameObject()->SetActive(false);
    }

    engine::Ref<AdOverlay> self(this);
    auto wire = [&](engine::Button* b, void (AdOverlay::*action)()) {
        // Only the buttons wired for this kind are switched on here; the other kind's button stays
        // as the layout has it.
        b->gameObject()->SetActive(true);
        b->onClick.AddListener([self, action] {
            if (AdOverlay* o = self.get())
                (o->*action)();
        });
        return b;
    };
    action_ = wire(layout.Get<engine::Button>("Card/Action"), &AdOverlay::Act);
    if (kind_ == Kind::Interstitial) {
        close_ = wire(layout.Get<engine::Button>("CloseButton"), &AdOverlay::Close);
    } else {
        layout.GetObject("Card/Progress")->SetActive(true);
        Image* fill = layout.Get<Image>("Card/Progress/Fill");
        fill->color = ad.accent;
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill_ = fill;
        Text* countdown = layout.Get<Text>("Card/Countdown");
        countdown->gameObject()->SetActive(true);
        countdown_ = countdown;
        skip_ = wire(layout.Get<engine::Button>("SkipButton"), &AdOverlay::Skip);
        ShowProgress();
    }
}

void AdOverlay::ShowProgress() {
    // A zero duration shows a full bar instead of dividing by zero.
    if (Image* f = fill_.get())
        f->fillAmount = duration_ > 0.0f ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    if (Text* t = countdown_.get()) {
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, duration_ - elapsed_)));
        t->text = "Reward in " + std::to_string(left) + " s";
    }
}

// Does not end the advertisement: after a visit to the store the countdown or the close button
// still decides the result.
void AdOverlay::Act() {
    if (finished_)
        return;
    if (!storeUrl_.empty()) {
        engine::Application::OpenURL(storeUrl_);
        return;
    }
    engine::Debug::Log("local ads: the advertised game has no store link here; its button says so");
    if (Text* t = actionLabel_.get())
        t->text = "Not available here";
    if (engine::Button* b = action_.get())
        b->set_interactable(false);
}

void AdOverlay::FixedUpdate() {
    // After Finish this object lives on until the end of the frame, but its hold is gone, so it
    // must no longer renew shields.
    if (!finished_)
        InputShield::Maintain();
}

void AdOverlay::Update() {
    if (!finished_)
        InputShield::Maintain();
    if (finished_ || kind_ != Kind::Rewarded)
        return;
    // Unscaled time keeps the countdown independent of the game's time scale.
    elapsed_ += engine::Time::unscaledDeltaTime();
    ShowProgress();
    if (elapsed_ >= duration_)
        Finish(Result::Completed);
}

void AdOverlay::Close() {
    // The result follows the kind, not the method called: Close on a rewarded advertisement
    // reports Skipped, never Completed.
    Finish(kind_ == Kind::Rewarded ? Result::Skipped : Result::Closed);
}

void AdOverlay::Skip() {
    Finish(kind_ == Kind::Rewarded ? Result::Skipped : Result::Closed);
}

void AdOverlay::Finish(Result result, bool takeDown) {
    if (finished_)
        return;
    // Set before anything else, so that a second call, from OnDestroy or from within the callback,
    // returns at once.
    finished_ = true;
    // Cleared before the callback runs, because its handler may ask for the next advertisement and
    // LocalAdNetwork::Show refuses while one is showing. The shield is released before it for the
    // same reason: a new overlay then takes a fresh hold.
    if (showing_.get() == this)
        showing_.reset();
    InputShield::Release();
    // The overlay stays up (and keeps the pointer) until the end of this frame.
    if (takeDown)
        engine::Destroy(gameObject());
    // Moved to a local, so the callback and what it captured are let go when Finish returns, not
    // when the object dies.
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

// Both times stay 0 for an interstitial, since only a rewarded advertisement counts them.
void AdOverlay::Report(nlohmann::json& entry) const {
    entry["kind"] = kind_ == Kind::Rewarded ? "rewarded" : "interstitial";
    entry["elapsed"] = elapsed_;
    entry["duration"] = duration_;
}

}  // namespace platform::services
