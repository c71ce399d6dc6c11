/*
 * Keeps a source's settings and mirrors them to a voice on the current audio backend. Setters
 * store the value first and forward it only if a live voice exists; Play and PlayOneShot create
 * the voice on demand, and EnsureVoice then hands over all stored settings at once. Every use of
 * the voice goes through LiveVoice, which treats a number from an earlier installation as no voice
 * at all. Playing state and position are not stored here but asked from the backend, so they are
 * lost when it is replaced, while the settings survive.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

std::string Describe(const AudioSource& s) {
    return s.gameObject() ? s.gameObject()->path() : std::string("(no object)");
}

}  // namespace

// The voice fields are left at their zero defaults on purpose: two sources sharing one voice
// number would control, and finally destroy, each other's playback.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
    ReleaseVoice();
}

// Voice numbers mean something only to the backend that issued them. A voice 5 made at generation
// 1 counts as 0 once generation is 2, even if the new backend has a voice 5 of its own.
AudioBackend::Voice AudioSource::LiveVoice() const {
    if (voice_ == 0 || voiceGeneration_ != AudioBackend::generation() || !AudioBackend::Current())
        return 0;
    return voice_;
}

AudioBackend::Voice AudioSource::EnsureVoice() {
    if (AudioBackend::Voice v = LiveVoice())
        return v;
    AudioBackend* backend = AudioBackend::Current();
    // Forgets a stale number without destroying it, because the backend it belonged to is no
    // longer the current one.
    voice_ = 0;
    if (!backend)
        return 0;
    voice_ = backend->CreateVoice();
    voiceGeneration_ = AudioBackend::generation();
    // When the backend yields no voice, the stored 0 makes the next play try again.
    if (voice_ == 0)
        return 0;
    // Settings changed before this point reached no backend, so all of them are passed on before
    // the caller starts playback.
    backend->SetVoiceName(voice_, Describe(*this));
    backend->SetClip(voice_, clip_);
    backend->SetVolume(voice_, volume_);
    backend->SetPitch(voice_, pitch_);
    backend->SetLoop(voice_, loop_);
    backend->SetMute(voice_, mute_);
    return voice_;
}

void AudioSource::ReleaseVoice() {
    if (AudioBackend::Voice v = LiveVoice())
        AudioBackend::Current()->DestroyVoice(v);
    // Clearing the number makes a second release do nothing, which matters because both OnDestroy
    // and the destructor call this.
    voice_ = 0;
}

// Gates only the two methods that start sound; `what` is the method name shown in the warning. The
// object is tested for null before its isLive is asked.
bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled() || (enabled() && gameObject() && gameObject()->isLive()))
        return true;
    Debug::LogWarning(std::string("AudioSource.") + what + ": " + Describe(*this) +
                      " is disabled or not in a running scene; nothing plays");
    return false;
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    // The new clip is kept even without a voice and reaches the backend through EnsureVoice on the
    // next play.
    clip_ = std::move(clip);
    if (AudioBackend::Voice v = LiveVoice())
        AudioBackend::Current()->SetClip(v, clip_);
}

void AudioSource::set_volume(float volume) {
    if (!std::isfinite(volume)) {
        Debug::LogError("AudioSource.volume: " + Describe(*this) + ": not a number; kept");
        return;
    }
    // Finite values outside the range are corrected silently: 1.5 is stored and forwarded as 1.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioBackend::Voice v = LiveVoice())
        AudioBackend::Current()->SetVolume(v, volume_);
}

void AudioSource::set_pitch(float pitch) {
    if (!std::isfinite(pitch)) {
        Debug::LogError("AudioSource.pitch: " + Describe(*this) + ": not a number; kept");
        return;
    }
    pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
    if (AudioBackend::Voice v = LiveVoice())
        AudioBackend::Current()->SetPitch(v, pitch_);
}

void AudioSource::set_loop(bool loop) {
    loop_ = loop;
    if (AudioBackend::Voice v = LiveVoice())
        AudioBackend::Current()->SetLoop(v, loop_);
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    if (AudioBackend::Voice v = LiveVoice())
        AudioBackend::Current()->SetMute(v, mute_);
}

void AudioSource::Play() {
    if (!CanPlay("Play"))
        return;
    // Without a backend EnsureVoice gives 0 and the call has no effect; it is not queued for a
    // backend installed later.
    if (AudioBackend::Voice v = EnsureVoice())
        AudioBackend::Current()->Play(v);
}

void AudioSource::Stop() {
    // Uses LiveVoice rather than EnsureVoice, as a source without a voice has nothing to stop and
    // should not create one.
    if (AudioBackend::Voice v = LiveVoice())
        AudioBackend::Current()->Stop(v);
}

void AudioSource::Pause() {
    if (AudioBackend::Voice v = LiveVoice())
        AudioBackend::Current()->Pause(v);
}

void AudioSource::UnPause() {
    if (AudioBackend::Voice v = LiveVoice())
        AudioBackend::Current()->Resume(v);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("AudioSource.PlayOneShot: " + Describe(*this) + ": no clip given");
        return;
    }
    if (!std::isfinite(volumeScale)) {
        Debug::LogError("AudioSource.PlayOneShot: " + Describe(*this) + ": volume scale is not a number");
        return;
    }
    if (!CanPlay("PlayOneShot"))
        return;
    // A negative scale becomes 0, but there is no upper limit here: a scale of 2 is passed on as
    // 2.
    if (AudioBackend::Voice v = EnsureVoice())
        AudioBackend::Current()->PlayOneShot(v, std::move(clip), std::max(0.0f, volumeScale));
}

bool AudioSource::isPlaying() const {
    AudioBackend::Voice v = LiveVoice();
    return v != 0 && AudioBackend::Current()->IsPlaying(v);
}

float AudioSource::time() const {
    AudioBackend::Voice v = LiveVoice();
    return v != 0 ? static_cast<float>(AudioBackend::Current()->GetTime(v)) : 0.0f;
}

void AudioSource::set_time(float seconds) {
    if (!std::isfinite(seconds)) {
        Debug::LogError("AudioSource.time: " + Describe(*this) + ": not a number; kept");
        return;
    }
    // Negative positions become 0. Without a live voice the value is dropped, not saved for the
    // next Play.
    if (AudioBackend::Voice v = LiveVoice())
        AudioBackend::Current()->SetTime(v, std::max(0.0, static_cast<double>(seconds)));
}

void AudioSource::OnEnable() {
    // A source without a clip skips Play, so no voice is made for it.
    if (playOnAwake_ && clip_)
        Play();
}

void AudioSource::OnDisable() {
    // The voice itself is kept, so enabling the source again can reuse it as long as the backend
    // stays the same.
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

void AudioSource::Report(nlohmann::json& entry) const {
    // A missing clip is reported as an empty name, so the entry has the same keys for every
    // source.
    entry["clip"] = clip_ ? clip_->name() : std::string();
    entry["volume"] = volume_;
    entry["pitch"] = pitch_;
    entry["loop"] = loop_;
    entry["mute"] = mute_;
    entry["playOnAwake"] = playOnAwake_;
    entry["isPlaying"] = isPlaying();
    entry["time"] = time();
}

}  // namespace engine
