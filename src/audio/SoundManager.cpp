#include "audio/SoundManager.h"

#include <nlohmann/json.hpp>

#include "audio/SoundManagerv2.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/WaitForSeconds.h"
#include "engine/services/Haptics.h"

namespace audio {

using engine::services::Haptics;

bool SoundManager::SoundOn() {
    if (SoundManagerv2* registry = SoundManagerv2::Instance.get())
        return registry->soundOpen;
    return engine::PlayerPrefs::GetInt("soundOpen", 1) == 1;
}

void SoundManager::Awake() {
    // The newest copy wins; the older one goes with its sources, so whatever it played stops.
    if (SoundManager* old = Instance.get(); old && old != this && old->gameObject())
        engine::Destroy(old->gameObject());
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    NoteScene();
}

void SoundManager::NoteScene() {
    seenScene_ = engine::SceneManager::GetActiveScene();
}

void SoundManager::Update() {
    // After a scene load a surviving pacing routine must end at its next wake-up; the loop itself plays
    // on until something stops its source.
    if (engine::SceneManager::GetActiveScene() != seenScene_) {
        startingKnifeSounds = false;
        NoteScene();
    }
}

void SoundManager::playKnifeSounds(int id) {
    NoteScene();  // a cut in a freshly loaded scene is a cut of that scene
    startingKnifeSounds = true;
    StartCoroutine(waitHaptic());
    if (!SoundOn())
        return;
    if (id < 0 || static_cast<std::size_t>(id) >= knifeClips.size())
        return;  // no clip for this chisel: the cut stays silent
    if (engine::AudioSource* source = knifeSounds.get()) {
        source->set_clip(knifeClips[static_cast<std::size_t>(id)]);
        source->Play();
    }
}

void SoundManager::stopKnifeSounds() {
    if (engine::AudioSource* source = knifeSounds.get())
        source->Stop();
    startingKnifeSounds = false;
}

void SoundManager::playCuteSounds() {
    Haptics::Vibrate();
    if (!SoundOn())
        return;
    if (engine::AudioSource* source = cuteSounds.get())
        source->Play();
}

engine::Coroutine SoundManager::waitHaptic() {
    while (startingKnifeSounds) {
        Haptics::ImpactMedium();
        co_await engine::WaitForSeconds{0.2f};
    }
}

void SoundManager::OnCloned(const engine::CloneMap& map) {
    map.Remap(knifeSounds);
    map.Remap(cuteSounds);
}

void SoundManager::Report(nlohmann::json& entry) const {
    entry["startingKnifeSounds"] = startingKnifeSounds;
    entry["knifeClips"] = static_cast<int>(knifeClips.size());
}

}  // namespace audio
