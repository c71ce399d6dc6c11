#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// What audio sources ask of the sound output. A voice is one source's playback: its clip, its
// settings, its playing state and the one-shots started on it. The OpenAL backend plays voices on the
// sound card; the headless one keeps the same states on game time and records every call.
//
// State rules every backend keeps:
// - Play starts the voice's clip from the beginning (also when it is playing or paused); one-shots
//   already running go on. Without a clip nothing plays.
// - Stop ends the clip and every one-shot of the voice and sets the position back to 0.
// - Pause holds the clip and the one-shots where they are; Resume continues them. Play on a paused
//   voice starts from the beginning.
// - The position advances at `pitch` seconds per second. A looping clip wraps around; a non-looping one
//   stops at its end and its position goes back to 0.
// - Mute silences the voice without stopping it: a muted voice keeps playing and advancing. Volume is
//   kept apart from mute, so unmuting brings back the volume last set.
// - A one-shot plays its clip once at the voice's volume times its own scale, with the voice's pitch
//   and mute; several may overlap. A voice is playing while its clip or any one-shot plays.
// - The global pause holds every voice without changing their states: a playing voice still counts as
//   playing, and nothing advances until the pause is lifted. The listener volume scales everything.
class AudioBackend {
public:
    using Voice = std::uint32_t;  // 0 is never a voice
    using ClipPtr = std::shared_ptr<const AudioClip>;

    virtual ~AudioBackend() = default;

    // A short name for the log ("OpenAL", "headless").
    virtual const char* Name() const = 0;

    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice voice) = 0;
    // A name for the voice in logs and records (its object's path).
    virtual void SetVoiceName(Voice voice, const std::string& name) = 0;

    // Setting a clip stops the voice's clip (not its one-shots).
    virtual void SetClip(Voice voice, ClipPtr clip) = 0;
    virtual void Play(Voice voice) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void PlayOneShot(Voice voice, ClipPtr clip, float volumeScale) = 0;

    virtual void SetVolume(Voice voice, float volume) = 0;  // 0..1
    virtual void SetPitch(Voice voice, float pitch) = 0;    // above 0
    virtual void SetLoop(Voice voice, bool loop) = 0;
    virtual void SetMute(Voice voice, bool mute) = 0;

    // True while the clip or a one-shot plays (also under the global pause); false when paused by Pause.
    virtual bool IsPlaying(Voice voice) = 0;
    // Position in the clip, in seconds.
    virtual double GetTime(Voice voice) = 0;
    // Moves a playing or paused clip to `seconds`; ignored when the voice is stopped.
    virtual void SetTime(Voice voice, double seconds) = 0;

    virtual void SetListenerVolume(float volume) = 0;  // 0..1
    virtual void SetGlobalPause(bool paused) = 0;

    // The backend sources play through. Null until one is installed: sources are then silent and
    // never playing.
    static AudioBackend* Current();
    // Makes `backend` current and hands it the listener's pause and volume; returns the previous one.
    // Voices of the previous backend are forgotten: each source makes a new voice when next used.
    static std::unique_ptr<AudioBackend> Install(std::unique_ptr<AudioBackend> backend);
    // Counts installs, so a source can tell that its voice belongs to a backend that is gone.
    static std::uint64_t generation();
};

}  // namespace engine
