#include "audio/SoundManagerv2.h"

#include <nlohmann/json.hpp>

#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"

namespace audio {

using engine::AudioListener;
using engine::AudioSource;
using engine::PlayerPrefs;

soundClass* SoundManagerv2::Find(std::vector<soundClass>& list, const std::string& name) {
    for (soundClass& s : list)
        if (s.soundName == name)
            return &s;
    return nullptr;
}

void SoundManagerv2::Awake() {
    // The newest registry wins: the older one goes with its sources and music.
    if (SoundManagerv2* old = Instance.get(); old && old != this && old->gameObject())
        engine::Destroy(old->gameObject());
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());

    if (!PlayerPrefs::HasKey("musicOpen"))
        PlayerPrefs::SetInt("musicOpen", 1);
    if (!PlayerPrefs::HasKey("soundOpen"))
        PlayerPrefs::SetInt("soundOpen", 1);
    musicOpenInt = PlayerPrefs::GetInt("musicOpen");
    soundOpenInt = PlayerPrefs::GetInt("soundOpen");
    musicOpen = musicOpenInt == 1;
    soundOpen = soundOpenInt == 1;

    AudioSource* other = gameObject()->AddComponent<AudioSource>();
    other->set_loop(false);
    other->set_playOnAwake(false);
    otherClipSource = other;

    for (soundClass& s : soundList) {
        AudioSource* src = gameObject()->AddComponent<AudioSource>();
        src->set_playOnAwake(false);
        src->set_clip(s.clip);
        src->set_volume(s.soundVolume);
        src->set_pitch(s.pitch);
        s.audio = src;
    }

    for (soundClass& m : musicList) {
        engine::GameObject* child = engine::GameObject::Create(m.soundName, transform());
        AudioSource* src = child->AddComponent<AudioSource>();
        src->set_playOnAwake(false);  // nothing may start before the settings are in place
        src->set_clip(m.clip);
        src->set_volume(m.soundVolume);
        src->set_pitch(m.pitch);
        src->set_playOnAwake(m.playOneAwake);
        src->set_loop(m.loop);
        m.audio = src;
        if (musicOpen && src->playOnAwake())
            src->Play();
    }
}

void SoundManagerv2::soundEvent(bool open) {
    soundOpenInt = open ? 1 : 0;
    PlayerPrefs::SetInt("soundOpen", soundOpenInt);
    soundOpen = open;
}

void SoundManagerv2::musicEvent(bool open) {
    musicOpenInt = open ? 1 : 0;
    PlayerPrefs::SetInt("musicOpen", musicOpenInt);
    musicOpen = open;
    musicControl();
}

void SoundManagerv2::allAudioEvent(bool open) {
    soundOpenInt = musicOpenInt = open ? 1 : 0;
    PlayerPrefs::SetInt("soundOpen", soundOpenInt);
    PlayerPrefs::SetInt("musicOpen", musicOpenInt);
    musicOpen = soundOpen = open;
    AudioListener::set_pause(!open);
    AudioListener::set_volume(open ? 1.0f : 0.0f);
    musicControl();
}

void SoundManagerv2::musicControl() {
    for (soundClass& m : musicList) {
        AudioSource* src = m.audio.get();
        if (!src)
            continue;
        if (musicOpen) {
            src->set_mute(false);
            if (src->playOnAwake() && !src->isPlaying())
                src->Play();
        } else {
            src->set_mute(true);
        }
    }
}

void SoundManagerv2::playMusic(const std::string& soundName) {
    if (!musicOpen)
        return;
    soundClass* m = Find(musicList, soundName);
    if (!m || !m->audio)
        return;
    m->audio->set_mute(false);
    if (!m->audio->isPlaying())
        m->audio->Play();
}

void SoundManagerv2::playMusic(const std::string& soundName, float volume) {
    if (!musicOpen)
        return;
    soundClass* m = Find(musicList, soundName);
    if (!m || !m->audio)
        return;
    m->audio->set_mute(false);
    m->audio->set_volume(volume);
    if (!m->audio->isPlaying())
        m->audio->Play();
}

void SoundManagerv2::stopMusic(const std::string& soundName) {
    soundClass* m = Find(musicList, soundName);
    if (!m || !m->audio)
        return;
    m->audio->set_mute(true);
    m->audio->Stop();
}

void SoundManagerv2::MuteTheMusics(bool muted) {
    if (!musicOpen)
        return;
    for (soundClass& m : musicList)
        if (AudioSource* src = m.audio.get(); src && src->isPlaying())
            src->set_mute(muted);
}

void SoundManagerv2::playClip(const std::string& soundName, float volume, float pitch) {
    if (!soundOpen)
        return;
    soundClass* s = Find(soundList, soundName);
    if (!s || !s->audio)
        return;
    s->audio->set_volume(volume);
    s->audio->set_pitch(pitch);
    if (!s->audio->isPlaying())
        s->audio->Play();
}

void SoundManagerv2::playClip(const std::string& soundName, float volume) {
    if (!soundOpen)
        return;
    soundClass* s = Find(soundList, soundName);
    if (!s || !s->audio)
        return;
    s->audio->set_volume(volume);
    if (!s->audio->isPlaying())
        s->audio->Play();
}

void SoundManagerv2::playClip(const std::string& soundName) {
    if (!soundOpen)
        return;
    soundClass* s = Find(soundList, soundName);
    if (!s || !s->audio)
        return;
    if (!s->audio->isPlaying())
        s->audio->Play();
}

void SoundManagerv2::playClip(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!soundOpen)
        return;
    AudioSource* src = otherClipSource.get();
    if (!src || !clip)
        return;
    src->set_volume(volume);
    src->PlayOneShot(clip);
}

void SoundManagerv2::adsSoundControl(bool adOpen) {
    if (!soundOpen && !musicOpen)
        return;
    AudioListener::set_pause(adOpen);
    AudioListener::set_volume(adOpen ? 0.0f : 1.0f);
}

void SoundManagerv2::Report(nlohmann::json& entry) const {
    entry["soundOpen"] = soundOpen;
    entry["musicOpen"] = musicOpen;
    entry["otherSceneMusicLevel"] = otherSceneMusicLevel;
    entry["sounds"] = soundList.size();
    entry["music"] = musicList.size();
}

}  // namespace audio
