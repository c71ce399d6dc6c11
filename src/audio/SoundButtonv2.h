#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace audio {

// An on/off toggle for the sound switch, the music switch, both together, or vibration. It shows the
// switch's state at start (without changing anything) and flips it on every press: the audio switches
// through the sound registry, vibration through the preference "hapticIsOn" and the haptics switch (a
// vibration toggle follows that preference when something else changes it).
class SoundButtonv2 : public engine::Behaviour {
    ENGINE_COMPONENT(SoundButtonv2)

public:
    enum class type : std::int32_t { Sound = 0, Music = 1, AllSound = 2, Vibrate = 3 };

    type btType = type::Sound;
    engine::Ref<engine::Image> soundImg;
    std::shared_ptr<engine::Sprite> OnImg;
    std::shared_ptr<engine::Sprite> OffImg;
    bool open = false;
    engine::Ref<engine::Button> thisButton;

    // What a press does; also offered to an event trigger.
    void clickTriggerEvent();
    // Shows and passes on the current state.
    void Control();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

private:
    void ShowState();
    static bool StoredVibration();
    // A vibration toggle shows the stored switch, whoever changed it.
    void FollowStoredVibration();
};

}  // namespace audio
