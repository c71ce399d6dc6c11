/*
 * Runs the menu's panels, music, privacy link and vibration switch. For vibration the stored
 * "hapticIsOn" value decides and the member is a copy of it: Start creates the value if needed,
 * switchHaptic flips it, and Update keeps the button in step when something else writes it.
 * Panels, button and sound registry may each be missing; the steps that need them are then
 * skipped.
 */
#include "screens/menuController.h"

#include <nlohmann/json.hpp>

#include "audio/SoundManagerv2.h"
#include "engine/Application.h"
#include "engine/CloneMap.h"
#include "engine/ContentFile.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/Haptics.h"
#include "engine/services/RateDialog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace screens {

using engine::PlayerPrefs;

namespace {

void Toggle(engine::GameObject* panel) {
    // The panel's own flag is flipped, whatever the state of its parents.
    if (panel)
        panel->SetActive(!panel->activeSelf());
}

}  // namespace

std::string menuController::ReadPolicyLink() {
    std::string path;
    std::optional<std::string> text = engine::ContentFile::ReadText("lathe/menu.json", &path);
    if (!text)
        return {};
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // A file without the key is accepted and gives an empty link. A value of another type has to
    // be caught here, because value() below would throw on it.
    if (j.is_discarded() || !j.is_object() || (j.contains("policyLink") && !j["policyLink"].is_string())) {
        engine::ContentFile::Fault(
            path +
            ": not a menu settings file ({\"policyLink\": \"https://...\"}); the privacy "
            "link is left empty");
        return {};
    }
    return j.value("policyLink", std::string());
}

void menuController::Start() {
    // On the first run vibration starts switched on, and it is stored at once so that the read
    // below and the later polls find a 1.
    if (!PlayerPrefs::HasKey("hapticIsOn")) {
        hapticIsOn = true;
        PlayerPrefs::SetInt("hapticIsOn", 1);
    }
    hapticIsOn = PlayerPrefs::GetInt("hapticIsOn") == 1;
    engine::services::Haptics::SetEnabled(hapticIsOn);
    ShowHaptic();

    // Both panels start closed, however the scene was saved, so the first toggle opens them.
    if (engine::GameObject* p = privacyPolicyPanel.get())
        p->SetActive(false);
    if (engine::GameObject* p = settingPanel.get())
        p->SetActive(false);

    // The menu's own level of "main": coming back from the carving screen (which plays it softer) must
    // bring it back up.
    if (audio::SoundManagerv2* sounds = audio::SoundManagerv2::Instance.get()) {
        // Full level is used when the list has no "main"; with several entries of that name the
        // first one counts.
        float level = 1.0f;
        for (const audio::soundClass& m : sounds->musicList)
            if (m.soundName == "main") {
                level = m.soundVolume;
                break;
            }
        sounds->playMusic("main", level);
    } else {
        engine::Debug::Log("menuController: no sound registry; the music is not started");
    }
}

void menuController::ShowHaptic() {
    engine::Image* img = hapticBt.get();
    if (!img)
        return;
    // Green means on, red means off.
    img->color = hapticIsOn ? engine::Color{0.0f, 1.0f, 0.0f, 1.0f} : engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    // White is hard to read on the bright green: the caption and icon turn dark brown there.
    for (engine::Text* t : img->gameObject()->GetComponentsInChildren<engine::Text>(true))
        t->color = hapticIsOn ? kDarkCaption : engine::Color::white();
}

void menuController::switchSettingPanel() {
    Toggle(settingPanel.get());
    // Brings the button up to date in the same call that opens the panel, without waiting for the
    // next Update.
    FollowStoredHaptic();
}

// Runs every frame, so it returns early unless the value has changed; repainting walks through all
// captions under the button. It changes only the button: the Haptics service is set in Start and
// switchHaptic.
void menuController::FollowStoredHaptic() {
    const bool stored = PlayerPrefs::GetInt("hapticIsOn") == 1;
    if (stored == hapticIsOn)
        return;
    hapticIsOn = stored;
    ShowHaptic();
}

void menuController::Update() {
    // The vibration toggle on the settings panel writes the same switch: the button shows what is stored.
    FollowStoredHaptic();
}

void menuController::switchHaptic() {
    // The vibration toggle on the same panel writes the switch too: start from what is stored.
    hapticIsOn = PlayerPrefs::GetInt("hapticIsOn") == 1;
    // If the store says 0 while the member is still true, flipping the member would write 0 again
    // and the press would seem lost; starting from the stored 0 gives 1.
    hapticIsOn = !hapticIsOn;
    PlayerPrefs::SetInt("hapticIsOn", hapticIsOn ? 1 : 0);
    engine::services::Haptics::SetEnabled(hapticIsOn);
    ShowHaptic();
}

void menuController::clickPrivacyPolcyButton() {
    // The panel toggles before the link is checked, so the button still works on the panel when no
    // link is set.
    switchPrivacyPanel();
    if (policyLink.empty()) {
        engine::Debug::Log("menuController: no privacy link is set; nothing to open");
        return;
    }
    engine::Application::OpenURL(policyLink);
}

void menuController::switchPrivacyPanel() {
    Toggle(privacyPolicyPanel.get());
}

void menuController::selectRateBox() {
    engine::services::RateDialog::ForceShow();
}

void menuController::OnCloned(const engine::CloneMap& map) {
    map.Remap(privacyPolicyPanel);
    map.Remap(settingPanel);
    map.Remap(hapticBt);
}

void menuController::Report(nlohmann::json& entry) const {
    entry["hapticIsOn"] = hapticIsOn;
    entry["policyLink"] = policyLink;
}

}  // namespace screens
