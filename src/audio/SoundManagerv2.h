#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/soundClass.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace audio {

// The registry of the lathe game's named sounds and music, with the two persisted switches ("soundOpen"
// and "musicOpen") that gate every play request. One instance, kept across scene loads; a newer one
// replaces the older. Every short sound has its own source on the registry's object, every music track
// a child object with its source. Names that no entry has are ignored silently.
class SoundManagerv2 : public engine::Behaviour {
    ENGINE_COMPONENT(SoundManagerv2)

public:
    static inline engine::Ref<SoundManagerv2> Instance;

    std::vector<soundClass> soundList;
    std::vector<soundClass> musicList;
    bool musicOpen = false;
    bool soundOpen = false;
    std::int32_t musicOpenInt = 0;
    std::int32_t soundOpenInt = 0;
    float otherSceneMusicLevel = 1.0f;
    engine::Ref<engine::AudioSource> otherClipSource;

    // Switches.
    void soundEvent(bool open);
    void musicEvent(bool open);
    void allAudioEvent(bool open);
    void musicControl();

    // Music.
    void playMusic(const std::string& soundName);
    void playMusic(const std::string& soundName, float volume);
    void stopMusic(const std::string& soundName);
    void MuteTheMusics(bool muted);

    // Sounds.
    void playClip(const std::string& soundName, float volume, float pitch);
    void playClip(const std::string& soundName, float volume);
    void playClip(const std::string& soundName);
    void playClip(const std::shared_ptr<engine::AudioClip>& clip, float volume);

    // Advertising open and close.
    void adsSoundControl(bool adOpen);

    void Awake() override;
    void Report(nlohmann::json& entry) const override;

private:
    // The live source of the first entry with this name, or null.
    static engine::AudioSource* SourceOf(std::vector<soundClass>& list, const std::string& name);
    // The named request once the switch allows it: unmuted (music), the volume and pitch given set,
    // started unless it is playing already.
    void PlayMusic(const std::string& soundName, std::optional<float> volume);
    void PlaySound(const std::string& soundName, std::optional<float> volume, std::optional<float> pitch);
};

}  // namespace audio
