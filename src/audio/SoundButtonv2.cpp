#include "audio/SoundButtonv2.h"

#include <nlohmann/json.hpp>

#include "audio/SoundManagerv2.h"
#include "engine/CloneMap.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace audio {

namespace {

// The registry the audio toggles talk to, or null with a log line (a screen without one is a content
// mistake; the toggle then only shows its picture).
SoundManagerv2* Registry(const SoundButtonv2& b) {
    SoundManagerv2* r = SoundManagerv2::Instance.get();
    if (!r)
        engine::Debug::LogError("SoundButtonv2: no sound registry for " +
                                (b.gameObject() ? b.gameObject()->path() : std::string("?")));
    return r;
}

}  // namespace

void SoundButtonv2::Start() {
    thisButton = GetComponent<engine::Button>();
    if (engine::Button* b = thisButton.get()) {
        engine::Ref<SoundButtonv2> self(this);
        b->onClick.AddListener([self] {
            if (SoundButtonv2* t = self.get())
                t->clickTriggerEvent();
        });
    }

    switch (btType) {
        case type::Sound:
            if (SoundManagerv2* r = Registry(*this))
                open = r->soundOpen;
            break;
        case type::Music:
        case type::AllSound:
            if (SoundManagerv2* r = Registry(*this))
                open = r->musicOpen;
            break;
        case type::Vibrate:
            open = StoredVibration();
            break;
    }
    ShowState();
}

void SoundButtonv2::clickTriggerEvent() {
    if (btType == type::Vibrate)
        open = StoredVibration();  // another control may have switched it since
    open = !open;
    Control();
}

bool SoundButtonv2::StoredVibration() {
    return engine::PlayerPrefs::GetInt("hapticIsOn", 0) == 1;
}

void SoundButtonv2::FollowStoredVibration() {
    if (btType != type::Vibrate || !thisButton)
        return;  // not started yet: Start shows the state
    const bool stored = StoredVibration();
    if (stored == open)
        return;
    open = stored;
    ShowState();
}

void SoundButtonv2::OnEnable() {
    FollowStoredVibration();
}

void SoundButtonv2::Update() {
    // The menu's haptics button writes the same switch: show what is stored.
    FollowStoredVibration();
}

void SoundButtonv2::Control() {
    ShowState();
    switch (btType) {
        case type::Sound:
            if (SoundManagerv2* r = Registry(*this))
                r->soundEvent(open);
            break;
        case type::Music:
            if (SoundManagerv2* r = Registry(*this))
                r->musicEvent(open);
            break;
        case type::AllSound:
            if (SoundManagerv2* r = Registry(*this))
                r->allAudioEvent(open);
            break;
        case type::Vibrate:
            engine::PlayerPrefs::SetInt("hapticIsOn", open ? 1 : 0);
            engine::services::Haptics::SetEnabled(open);
            break;
    }
}

void SoundButtonv2::ShowState() {
    if (engine::Image* img = soundImg.get())
        img->overrideSprite = open ? OnImg : OffImg;
    // An on/off button from a layout shows the state with its own icons.
    if (auto* toggle = dynamic_cast<engine::Toggle*>(thisButton.get()))
        toggle->SetIsOnWithoutNotify(open);
}

void SoundButtonv2::OnCloned(const engine::CloneMap& map) {
    map.Remap(soundImg);
    map.Remap(thisButton);
}

void SoundButtonv2::Report(nlohmann::json& entry) const {
    entry["btType"] = static_cast<int>(btType);
    entry["open"] = open;
}

}  // namespace audio
