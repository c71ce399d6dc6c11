#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "platform/services/HouseAd.h"

namespace engine {
class Button;
class Image;
class Text;
class UiLayout;
}  // namespace engine

namespace platform::services {

// A full-screen advertisement of the local ad network, drawn over the game on its own canvas: the house
// advertisement for our other game, whose action button opens its store link (or, with none, says it is
// not available and greys out). An interstitial has a close button; a rewarded advertisement runs
// for a set time with a progress bar and a skip button and closes itself when the time is up. A backdrop
// that takes the pointer covers the whole screen, so nothing beneath it is hovered, pressed or told
// that the pointer is free (EventSystem::IsPointerOverGameObject is true everywhere while it is up).
// The overlay is kept across scene loads: a scene change right after the show does not end it.
class AdOverlay : public engine::Behaviour {
    ENGINE_COMPONENT(AdOverlay)

public:
    enum class Kind { Interstitial, Rewarded };
    enum class Result { Closed, Completed, Skipped };
    using Done = std::function<void(Result)>;

    static constexpr int kSortOrder = 30000;

    // Shows an overlay at once; `done` runs once when it ends. Without a running game (no runtime) the
    // advertisement cannot be shown and ends at once: Closed, or Skipped for a rewarded one.
    static AdOverlay* Open(Kind kind, const HouseAd& ad, float rewardedSeconds, Done done);
    // The overlay on screen, or null.
    static AdOverlay* Showing();

    Kind kind() const { return kind_; }
    float elapsed() const { return elapsed_; }
    float duration() const { return duration_; }
    engine::Button* closeButton() const { return close_.get(); }
    engine::Button* skipButton() const { return skip_.get(); }
    engine::Button* actionButton() const { return action_.get(); }
    engine::Image* progressFill() const { return fill_.get(); }
    engine::Text* countdown() const { return countdown_.get(); }

    // What the buttons do.
    void Close();
    void Skip();
    // The advertisement's action: its store link, or the word that it is not available.
    void Act();

    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void Report(nlohmann::json& entry) const override;

private:
    // Fills in the layout (assets/ui/ad.json) with the advertisement and wires its buttons.
    void Build(const engine::UiLayout& layout, const HouseAd& ad);
    void Finish(Result result, bool takeDown = true);
    void ShowProgress();

    Kind kind_ = Kind::Interstitial;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool finished_ = false;
    Done done_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Button> skip_;
    engine::Ref<engine::Button> action_;
    engine::Ref<engine::Text> actionLabel_;
    std::string storeUrl_;
    engine::Ref<engine::Image> fill_;
    engine::Ref<engine::Text> countdown_;

    static inline engine::Ref<AdOverlay> showing_;
};

}  // namespace platform::services
