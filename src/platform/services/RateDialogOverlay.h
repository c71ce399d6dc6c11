#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Text;
class UiLayout;
}  // namespace engine

namespace platform::services {

// The rate-the-app dialog of a desktop build: an in-game card over everything else with five stars,
// "Rate" and "Later". The stars only show the player's choice; "Rate" opens the store link through
// Application::OpenURL and closes the card; with no link set it thanks the player on the card instead
// and closes a moment later (kThanksSeconds). "Later" (or the back key) just closes it. Like the
// advertisements it covers the screen with a backdrop that takes the pointer, so nothing beneath reacts while
// it is up. Kept across scene loads.
class RateDialogOverlay : public engine::Behaviour {
    ENGINE_COMPONENT(RateDialogOverlay)

public:
    static constexpr int kSortOrder = 29000;       // under the advertisements
    static constexpr float kThanksSeconds = 1.5f;  // how long the thanks stay up without a store link

    static RateDialogOverlay* Open(const std::string& title, const std::string& storeUrl);
    static RateDialogOverlay* Showing();

    int stars() const { return stars_; }
    bool thanking() const { return thanking_; }
    const std::string& storeUrl() const { return storeUrl_; }
    engine::Button* rateButton() const { return rate_.get(); }
    engine::Button* laterButton() const { return later_.get(); }
    engine::Button* starButton(int index) const;

    void SetStars(int count);
    void Rate();
    void Later();
    // The back key: "Later", or the end of the thanks.
    void Back();

    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void Report(nlohmann::json& entry) const override;

private:
    // Fills in the layout (assets/ui/rate-dialog.json) and wires its stars and buttons.
    void Build(const engine::UiLayout& layout, const std::string& title);
    void Dismiss();
    // "Rate" without a store link: the card says thanks, takes no more presses and closes soon.
    void Thank();

    std::string storeUrl_;
    int stars_ = 0;
    bool closed_ = false;
    bool thanking_ = false;
    float thanksLeft_ = 0.0f;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> question_;
    engine::Ref<engine::Button> rate_;
    engine::Ref<engine::Button> later_;
    std::vector<engine::Ref<engine::Button>> starButtons_;
    std::vector<engine::Ref<engine::Text>> starTexts_;
    engine::Color starOn_;
    engine::Color starOff_;

    static inline engine::Ref<RateDialogOverlay> showing_;
};

}  // namespace platform::services
