/*
 * Plays sounds and music by name and keeps the two on/off switches, both in memory and in
 * PlayerPrefs. Awake makes this object the current registry, loads the switches and gives every
 * list entry an AudioSource; the named play and stop methods look those sources up through
 * SourceOf, so they have nothing to play before Awake has run. The public overloads funnel into
 * PlayMusic and PlaySound, which check their switch first. Changes to the music switch end in
 * musicControl, which brings the existing tracks in line with it.
 */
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

namespace {

// A new source on `owner` with the entry's clip, volume and pitch. It does not play on awake: nothing
// may start before the settings are in place.
AudioSource* AddSource(engine::GameObject* owner, const soundClass& entry) {
    AudioSource* src = owner->AddComponent<AudioSource>();
    src->set_playOnAwake(false);
    src->set_clip(entry.clip);
    src->set_volume(entry.soundVolume);
    src->set_pitch(entry.pitch);
    return src;
}

}  // namespace

// The first match wins, so a later entry with the same name cannot be reached. Null means an
// unknown name or an entry without a source, and callers then do nothing.
AudioSource* SoundManagerv2::SourceOf(std::vector<soundClass>& list, const std::string& name) {
    for (soundClass& s : list)
        if (s.soundName == name)
            return s.audio.get();
    return nullptr;
}

void SoundManagerv2::Awake() {
    // The newest registry wins: the older one goes with its sources and music.
    if (SoundManagerv2* old = Instance.get(); old && old != this && old->gameObject())
        engine::Destroy(old->gameObject());
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());

    // A first run stores both switches as on, so the reads below, which pass no default, find a
    // value.
    if (!PlayerPrefs::HasKey("musicOpen"))
        PlayerPrefs::SetInt("musicOpen", 1);
    if (!PlayerPrefs::HasKey("soundOpen"))
        PlayerPrefs::SetInt("soundOpen", 1);
    musicOpenInt = PlayerPrefs::GetInt("musicOpen");
    soundOpenInt = PlayerPrefs::GetInt("soundOpen");
    // Only a stored 1 counts as on; 0 or 2 both read as off.
    musicOpen = musicOpenInt == 1;
    soundOpen = soundOpenInt == 1;

    // This extra source belongs to no list entry; it serves clips that are passed in directly
    // instead of by name.
    AudioSource* other = gameObject()->AddComponent<AudioSource>();
    other->set_loop(false);
    other->set_playOnAwake(false);
    otherClipSource = other;

    for (soundClass& s : soundList)
        s.audio = AddSource(gameObject(), s);

    // Each track gets its own child object, named after it, whereas the sounds' sources all sit on
    // the registry's object.
    for (soundClass& m : musicList) {
        AudioSource* src = AddSource(engine::GameObject::Create(m.soundName, transform()), m);
        // AddSource left this off until the settings were in place. The flag also outlives Awake:
        // musicControl reads it to decide which tracks to start when music is switched on.
        src->set_playOnAwake(m.playOneAwake);
        src->set_loop(m.loop);
        m.audio = src;
        if (musicOpen && src->playOnAwake())
            src->Play();
    }
}

// No source is touched here: the switch is read at the next play call, and a sound that has
// already started is not stopped.
void SoundManagerv2::soundEvent(bool open) {
    soundOpenInt = open ? 1 : 0;
    PlayerPrefs::SetInt("soundOpen", soundOpenInt);
    soundOpen = open;
}

void SoundManagerv2::musicEvent(bool open) {
    musicOpenInt = open ? 1 : 0;
    PlayerPrefs::SetInt("musicOpen", musicOpenInt);
    musicOpen = open;
    // Must come after musicOpen is set, because musicControl reads that field.
    musicControl();
}

void SoundManagerv2::allAudioEvent(bool open) {
    soundOpenInt = musicOpenInt = open ? 1 : 0;
    PlayerPrefs::SetInt("soundOpen", soundOpenInt);
    PlayerPrefs::SetInt("musicOpen", musicOpenInt);
    musicOpen = soundOpen = open;
    // Unlike the single switches, this one also pauses or resumes the listener and sets its volume
    // to 0 or 1.
    AudioListener::set_pause(!open);
    AudioListener::set_volume(open ? 1.0f : 0.0f);
    musicControl();
}

// Switching off mutes tracks without stopping them. Switching on unmutes them all but starts only
// the play-on-awake ones that are not playing, including one that stopMusic had stopped.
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
    PlayMusic(soundName, std::nullopt);
}

void SoundManagerv2::playMusic(const std::string& soundName, float volume) {
    PlayMusic(soundName, volume);
}

// Without a volume the source keeps its current one, which may come from an earlier call: after
// playMusic("main", 0.3f), playMusic("main") also plays at 0.3.
void SoundManagerv2::PlayMusic(const std::string& soundName, std::optional<float> volume) {
    if (!musicOpen)
        return;
    AudioSource* src = SourceOf(musicList, soundName);
    if (!src)
        return;
    // stopMusic and musicControl leave sources muted, so without this the track would run unheard.
    src->set_mute(false);
    if (volume)
        src->set_volume(*volume);
    // A track that is already playing is not restarted; the call then changes only its mute and
    // volume.
    if (!src->isPlaying())
        src->Play();
}

void SoundManagerv2::stopMusic(const std::string& soundName) {
    AudioSource* src = SourceOf(musicList, soundName);
    if (!src)
        return;
    src->set_mute(true);
    src->Stop();
}

void SoundManagerv2::MuteTheMusics(bool muted) {
    // With music off the tracks stay muted by the switch, and a call with false must not make them
    // audible.
    if (!musicOpen)
        return;
    for (soundClass& m : musicList)
        if (AudioSource* src = m.audio.get(); src && src->isPlaying())
            src->set_mute(muted);
}

void SoundManagerv2::playClip(const std::string& soundName, float volume, float pitch) {
    PlaySound(soundName, volume, pitch);
}

void SoundManagerv2::playClip(const std::string& soundName, float volume) {
    PlaySound(soundName, volume, std::nullopt);
}

void SoundManagerv2::playClip(const std::string& soundName) {
    PlaySound(soundName, std::nullopt, std::nullopt);
}

// Volume and pitch stay on the source, so leaving one out reuses the last value set, not the
// entry's own.
void SoundManagerv2::PlaySound(const std::string& soundName, std::optional<float> volume,
                               std::optional<float> pitch) {
    if (!soundOpen)
        return;
    AudioSource* src = SourceOf(soundList, soundName);
    if (!src)
        return;
    if (volume)
        src->set_volume(*volume);
    if (pitch)
        src->set_pitch(*pitch);
    // Each entry has one source, so repeating a name while it plays neither restarts nor overlaps
    // it, though a new volume or pitch has already been applied above.
    if (!src->isPlaying())
        src->Play();
}

void SoundManagerv2::playClip(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!soundOpen)
        return;
    AudioSource* src = otherClipSource.get();
    if (!src)
        return;
    src->set_volume(volume);  // the shared source takes the volume even when no clip is given
    if (clip)
        src->PlayOneShot(clip);
}

void SoundManagerv2::adsSoundControl(bool adOpen) {
    // With both switches off the listener is left alone, so the end of an ad cannot undo the
    // silence set by allAudioEvent(false).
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
