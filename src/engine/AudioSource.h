#pragma once

#include <cstdint>
#include <memory>

#include "engine/AudioBackend.h"
#include "engine/Behaviour.h"

namespace engine {

class AudioClip;

// Plays a clip on its object. The settings (clip, volume, pitch, loop, mute, play on awake) are kept
// here and handed to the audio backend's voice, which the source makes when it first needs one.
//
// - Play() always starts the clip from the beginning, also when it is already playing: a caller that
//   must not restart a running sound asks isPlaying() first.
// - Mute is separate from volume: a muted source keeps playing and advancing, and unmuting brings back
//   its volume. Volume is 0..1, pitch 0..3 (values outside are clamped; non-numbers are refused).
// - PlayOneShot(clip, scale) plays a clip once on top of whatever the source plays, at volume * scale,
//   with the source's pitch and mute; one-shots overlap each other. Stop() ends them too.
// - With play on awake set (the default), the clip starts whenever the source becomes enabled in a
//   running scene. Disabling the source or its object stops it.
// - A source that is disabled or not in a running scene refuses to play (one log line).
class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource)

public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // same settings, not playing
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void set_clip(std::shared_ptr<AudioClip> clip);  // stops the clip that was playing
    float volume() const { return volume_; }
    void set_volume(float volume);
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    bool mute() const { return mute_; }
    void set_mute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool play) { playOnAwake_ = play; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot plays; also while the listener pauses everything.
    bool isPlaying() const;
    // Position in the clip, in seconds; setting it moves a playing or paused clip.
    float time() const;
    void set_time(float seconds);

    // The voice this source plays on in the current backend (0 before its first play), so a test can
    // look it up in the headless audio's records.
    AudioBackend::Voice voice() const { return LiveVoice(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Report(nlohmann::json& entry) const override;

    static constexpr float kMaxPitch = 3.0f;

private:
    // The voice on the current backend, made (and given the settings) when missing; 0 without backend.
    AudioBackend::Voice EnsureVoice();
    // The voice if it exists on the current backend, else 0 (never makes one).
    AudioBackend::Voice LiveVoice() const;
    void ReleaseVoice();
    bool CanPlay(const char* what) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    AudioBackend::Voice voice_ = 0;
    std::uint64_t voiceGeneration_ = 0;
};

}  // namespace engine
