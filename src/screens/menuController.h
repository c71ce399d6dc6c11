#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace screens {

// The main menu: starts the menu music, keeps the vibration switch and its button's colour (green on,
// red off), opens and closes the settings and privacy panels, opens the privacy policy in the browser
// and shows the rate-the-app dialog.
class menuController : public engine::Behaviour {
    ENGINE_COMPONENT(menuController)

public:
    // The haptics button's caption while it is green (on); white while it is red (off).
    static constexpr engine::Color kDarkCaption{0.25f, 0.16f, 0.1f, 1.0f};

    bool hapticIsOn = true;
    engine::Ref<engine::GameObject> privacyPolicyPanel;
    engine::Ref<engine::GameObject> settingPanel;
    // The privacy policy's web address (content setting: lathe/menu.json); empty: nothing is opened.
    std::string policyLink;
    engine::Ref<engine::Image> hapticBt;

    void switchSettingPanel();
    void switchHaptic();
    void clickPrivacyPolcyButton();
    void switchPrivacyPanel();
    void selectRateBox();

    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

    // The menu's content settings, from lathe/menu.json: { "policyLink": "https://..." }. A missing or
    // damaged file gives an empty link and one log line.
    static std::string ReadPolicyLink();

private:
    void ShowHaptic();
    void FollowStoredHaptic();
};

}  // namespace screens
