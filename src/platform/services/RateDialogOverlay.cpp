/*
 * Puts up a card that collects a star count and ends through Rate, Later, the back key or a short
 * thanks. Open builds it from a layout, records it as the showing card and holds the input shield.
 * Dismiss undoes both for the card's own endings and OnDestroy does so for outside removal, with
 * closed_ making sure it happens once. Without a store link Rate leads to Thank, and Update counts
 * that message down before dismissing.
 */
#include "platform/services/RateDialogOverlay.h"

#include "platform/services/InputShield.h"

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
#include "engine/ui/UiStyleSheet.h"

namespace platform::services {

using engine::Color;

// Does not look for a card that is already up; callers test Showing() first, as LocalRateDialog
// does. Returns null when no game is running.
RateDialogOverlay* RateDialogOverlay::Open(const std::string& title, const std::string& storeUrl) {
    if (!engine::Runtime::Current()) {
        engine::Debug::LogWarning("rate dialog: no running game to show it in");
        return nullptr;
    }
    engine::UiLayout layout = engine::UiLayout::Load("rate-dialog");
    engine::GameObject* root = layout.root();
    root->set_name("RateDialog");
    if (auto* canvas = root->GetComponent<engine::Canvas>())
        canvas->sortOrder = kSortOrder;
    engine::DontDestroyOnLoad(root);
    // Added to the card's own root, so a borrowed event system goes away together with the card.
    if (!engine::EventSystem::current())
        root->AddComponent<engine::EventSystem>();
    auto* d = root->AddComponent<RateDialogOverlay>();
    d->storeUrl_ = storeUrl;
    d->Build(layout, title);
    // The back key answers as "Later" does (or ends the thanks at once).
    auto* back = root->AddComponent<engine::BackKey>();
    back->order = kSortOrder;
    // The callback keeps a Ref and tests it on each call instead of trusting a raw pointer to a
    // card that may be gone.
    back->onBack = [self = engine::Ref<RateDialogOverlay>(d)] {
        if (RateDialogOverlay* o = self.get())
            o->Back();
    };
    showing_ = d;
    // Pairs with exactly one Release, in Dismiss or in OnDestroy.
    InputShield::Hold();
    return d;
}

RateDialogOverlay* RateDialogOverlay::Showing() {
    return showing_.get();
}

void RateDialogOverlay::Build(const engine::UiLayout& layout, const std::string& title) {
    title_ = layout.Get<engine::Text>("Card/Title");
    title_->text = title;
    question_ = layout.Get<engine::Text>("Card/Question");
    // The stars light up in the sheet's sun colour; unlit ones keep the colour their style gives.
    const engine::UiStyleSheet& sheet = engine::UiStyleSheet::Current();
    // The fixed colour is used when the style sheet has no "sun".
    starOn_ = sheet.ColorNamed("sun").value_or(Color{1.0f, 0.78f, 0.18f, 1.0f});
    engine::Ref<RateDialogOverlay> self(this);
    for (int i = 0; i < 5; ++i) {
        const std::string path = "Card/Stars/Star" + std::to_string(i + 1);
        engine::Button* star = layout.Get<engine::Button>(path);
        engine::Text* icon = layout.Get<engine::Text>(path + "/Icon");
        // Overwritten on each pass, so the last star's colour serves as the unlit colour of all
        // five.
        starOff_ = icon->color;
        // `i` is captured by value: the button at "Star3" has i = 2 and sets 3 stars.
        star->onClick.AddListener([self, i] {
            if (RateDialogOverlay* d = self.get())
                d->SetStars(i + 1);
        });
        starButtons_.emplace_back(star);
        starTexts_.emplace_back(icon);
    }

    engine::Button* later = layout.Get<engine::Button>("Card/LaterButton");
    later->onClick.AddListener([self] {
        if (RateDialogOverlay* d = self.get())
            d->Later();
    });
    later_ = later;

    engine::Button* rate = layout.Get<engine::Button>("Card/RateButton");
    rate->onClick.AddListener([self] {
        if (RateDialogOverlay* d = self.get())
            d->Rate();
    });
    rate_ = rate;
}

engine::Button* RateDialogOverlay::starButton(int index) const {
    // An index out of range gives null instead of reading past the list.
    return index >= 0 && index < static_cast<int>(starButtons_.size()) ? starButtons_[index].get() : nullptr;
}

void RateDialogOverlay::SetStars(int count) {
    // Clamped to 0..5, so 7 counts as 5. A count of 3 lights indices 0 to 2 and returns the others
    // to the unlit colour.
    stars_ = count < 0 ? 0 : (count > 5 ? 5 : count);
    for (int i = 0; i < static_cast<int>(starTexts_.size()); ++i)
        if (engine::Text* t = starTexts_[i].get())
            t->color = i < stars_ ? starOn_ : starOff_;
}

void RateDialogOverlay::Rate() {
    // Ignores presses after the card closed or during the thanks. Dismiss has no such test itself,
    // so a second pass would release the shield twice.
    if (closed_ || thanking_)
        return;
    if (storeUrl_.empty()) {
        Thank();
        return;
    }
    Dismiss();
    engine::Application::OpenURL(storeUrl_);
}

void RateDialogOverlay::Later() {
    if (closed_ || thanking_)
        return;
    Dismiss();
}

void RateDialogOverlay::Back() {
    if (closed_)
        return;
    // Later ignores calls during the thanks, so the back key has to dismiss directly there.
    if (thanking_)
        Dismiss();
    else
        Later();
}

void RateDialogOverlay::Thank() {
    engine::Debug::Log("rate dialog: no store link is set; the card thanks the player and closes");
    // From here Rate and Later do nothing; the card ends by the countdown in Update or by the back
    // key.
    thanking_ = true;
    thanksLeft_ = kThanksSeconds;
    if (engine::Text* t = title_.get())
        t->text = "Thank you!";
    // One star reads "Your 1 star made our day!", three read "Your 3 stars", and none gets the
    // line without a count.
    if (engine::Text* q = question_.get())
        q->text = stars_ > 0 ? "Your " + std::to_string(stars_) + (stars_ == 1 ? " star" : " stars") +
                                   " made our day! No store to open here."
                             : "Glad you like it! No store to open here.";
    // Stars stop reacting so that the lit count keeps matching the number in the message.
    for (engine::Ref<engine::Button>& b : starButtons_)
        if (engine::Button* star = b.get())
            star->set_interactable(false);
    for (engine::Button* b : {rate_.get(), later_.get()})
        if (b)
            b->gameObject()->SetActive(false);
}

// The shield is maintained in fixed steps as well as in Update, until the card closes.
void RateDialogOverlay::FixedUpdate() {
    if (!closed_)
        InputShield::Maintain();
}

void RateDialogOverlay::Update() {
    if (closed_)
        return;
    InputShield::Maintain();
    if (thanking_) {
        // Unscaled time lets the thanks run out even when the game is paused with a time scale of
        // 0.
        thanksLeft_ -= engine::Time::unscaledDeltaTime();
        if (thanksLeft_ <= 0.0f)
            Dismiss();
    }
}

void RateDialogOverlay::OnDestroy() {
    // Taken down from outside (the game quits, a test ends).
    if (!closed_) {
        // After Dismiss closed_ is already true, so this branch runs only for a card removed by
        // someone else.
        closed_ = true;
        if (showing_.get() == this)
            showing_.reset();
        InputShield::Release();
    }
}

void RateDialogOverlay::Dismiss() {
    // Set before Destroy so that OnDestroy finds the card closed and does not release the shield
    // again.
    closed_ = true;
    // Cleared only if it still points here, so a card opened later keeps its entry.
    if (showing_.get() == this)
        showing_.reset();
    InputShield::Release();
    engine::Destroy(gameObject());
}

void RateDialogOverlay::Report(nlohmann::json& entry) const {
    entry["stars"] = stars_;
    entry["storeUrl"] = storeUrl_;
    entry["thanking"] = thanking_;
}

}  // namespace platform::services
