#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/AudioBackend.h"
#include "platform/headless/HeadlessAudioEvent.h"
#include "platform/headless/HeadlessAudioVoice.h"

namespace platform {

// The audio of runs without a sound card. It keeps every voice's state as a sound card would (playing,
// position advancing with game time, loop, end of clip, mute, pause, one-shots, global pause) and
// records every call with the game time at which it came, so a test can check what was heard.
//
// Time is read from a clock (by default the engine's unscaled game time) whenever the audio is asked or
// told something; everything that happened since the last reading is worked out then, with end-of-clip
// events stamped at the exact moment they fell.
class HeadlessAudio final : public engine::AudioBackend {
public:
    using Clock = std::function<double()>;
    using Event = HeadlessAudioEvent;
    using Kind = HeadlessAudioEvent::Kind;

    explicit HeadlessAudio(Clock clock = {});

    const char* Name() const override { return "headless"; }
    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void SetVoiceName(Voice voice, const std::string& name) override;
    void SetClip(Voice voice, ClipPtr clip) override;
    void Play(Voice voice) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void PlayOneShot(Voice voice, ClipPtr clip, float volumeScale) override;
    void SetVolume(Voice voice, float volume) override;
    void SetPitch(Voice voice, float pitch) override;
    void SetLoop(Voice voice, bool loop) override;
    void SetMute(Voice voice, bool mute) override;
    bool IsPlaying(Voice voice) override;
    double GetTime(Voice voice) override;
    void SetTime(Voice voice, double seconds) override;
    void SetListenerVolume(float volume) override;
    void SetGlobalPause(bool paused) override;

    // Brings every voice up to the clock's present.
    void Update();

    // Everything recorded so far, in time order (at most the newest kMaxEvents).
    const std::vector<Event>& events();
    static constexpr std::size_t kMaxEvents = 100000;
    std::vector<Event> EventsOf(Kind kind);
    void ClearEvents();
    // One event per line, for failure messages.
    std::string Transcript();

    HeadlessAudioVoice State(Voice voice);
    // The first voice with this name; 0 when none.
    Voice FindVoice(const std::string& name) const;
    std::size_t voiceCount() const { return voices_.size(); }
    bool globalPause() const { return globalPause_; }
    float listenerVolume() const { return listenerVolume_; }
    // Whether the voice can be heard now: playing, not paused, not muted, above zero volume, and the
    // listener neither paused nor at zero.
    bool Audible(Voice voice);

private:
    struct OneShot {
        ClipPtr clip;
        float scale = 1.0f;
        double position = 0.0;
    };
    struct VoiceData {
        std::string name;
        ClipPtr clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
        bool clipPlaying = false;
        bool paused = false;
        double position = 0.0;
        std::vector<OneShot> oneShots;
    };

    VoiceData* Find(Voice voice);
    void Advance(double until);
    void AdvanceVoice(Voice id, VoiceData& v, double from, double until, std::vector<Event>& out);
    void Record(Kind kind, Voice voice, const VoiceData* v, float value = 0.0f, std::string clip = {},
                bool audible = false);
    bool Heard(const VoiceData& v) const;

    Clock clock_;
    double now_ = 0.0;
    std::map<Voice, VoiceData> voices_;
    Voice nextVoice_ = 1;
    bool globalPause_ = false;
    float listenerVolume_ = 1.0f;
    std::vector<Event> events_;
    void TrimEvents();
};

}  // namespace platform
