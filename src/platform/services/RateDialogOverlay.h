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
// Application::OpenURL and closes the card, "Later" just closes it. Like the advertisements it covers
// the screen with a backdrop that takes the pointer, so nothing beneath reacts while it is up. Kept
// across scene loads.
class RateDialogOverlay : public engine::Behaviour {
    ENGINE_COMPONENT(RateDialogOverlay)

public:
    static constexpr int kSortOrder = 29000;  // under the advertisements

    static RateDialogOverlay* Open(const std::string& title, const std::string& storeUrl);
    static RateDialogOverlay* Showing();

    int stars() const { return stars_; }
    const std::string& storeUrl() const { return storeUrl_; }
    engine::Button* rateButton() const { return rate_.get(); }
    engine::Button* laterButton() const { return later_.get(); }
    engine::Button* starButton(int index) const;

    void SetStars(int count);
    void Rate();
    void Later();

    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void Report(nlohmann::json& entry) const override;

private:
    // Fills in the layout (assets/ui/rate-dialog.json) and wires its stars and buttons.
    void Build(const engine::UiLayout& layout, const std::string& title);
    void Dismiss();

    std::string storeUrl_;
    int stars_ = 0;
    bool closed_ = false;
    engine::Ref<engine::Button> rate_;
    engine::Ref<engine::Button> later_;
    std::vector<engine::Ref<engine::Button>> starButtons_;
    std::vector<engine::Ref<engine::Text>> starTexts_;
    engine::Color starOn_;
    engine::Color starOff_;

    static inline engine::Ref<RateDialogOverlay> showing_;
};

}  // namespace platform::services
