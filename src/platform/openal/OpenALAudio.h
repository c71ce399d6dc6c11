#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform {

// Sound through OpenAL Soft. Every voice is one OpenAL source (plus one per running one-shot); clips
// are uploaded once per revision as stereo float buffers played on the output channels directly, so a
// clip is heard at exactly its own level times its gain (a mono clip on both sides). Mute is gain 0,
// kept apart from the volume; pitch is AL_PITCH; the listener volume is the listener's gain; the
// global pause pauses the device (ALC_SOFT_pause_device) or, where that is missing (loopback), every
// source, resuming exactly the ones it paused.
//
// A loopback backend renders the mix into memory on request instead of to a sound card, which makes
// the output exact and repeatable for tests.
class OpenALAudio final : public engine::AudioBackend {
public:
    // The default output device; null, with the reason in `error`, when it cannot be opened.
    static std::unique_ptr<OpenALAudio> OpenDevice(std::string& error);
    // A loopback device that renders stereo 32-bit float at `frequency` when RenderSamples is called.
    static std::unique_ptr<OpenALAudio> OpenLoopback(int frequency, std::string& error);

    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    const char* Name() const override { return "OpenAL"; }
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

    bool loopback() const { return loopback_; }
    // Whether the global pause pauses the device itself (else every source is paused).
    bool pausesDevice() const { return pauseDevice_ != nullptr; }
    int frequency() const { return frequency_; }
    const std::string& deviceName() const { return deviceName_; }
    // Loopback only: mixes `frames` stereo frames into `out` (2 * frames floats). False otherwise.
    bool RenderSamples(float* out, int frames);

    // Live OpenAL sources (voices and running one-shots), for tests of clean-up.
    std::size_t sourceCount() const;

private:
    struct OneShot {
        unsigned source = 0;
        ClipPtr clip;
        float scale = 1.0f;
    };
    struct VoiceData {
        std::string name;
        unsigned source = 0;
        ClipPtr clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
        bool clipActive = false;  // started and neither stopped nor at its end
        bool paused = false;      // held by Pause
        std::vector<OneShot> oneShots;
    };
    struct Buffer {
        unsigned buffer = 0;
        std::uint64_t revision = 0;
        std::weak_ptr<const engine::AudioClip> clip;
    };

    OpenALAudio(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback, int frequency);
    void Use() const;
    VoiceData* Find(Voice voice);
    unsigned BufferFor(const ClipPtr& clip);
    void CollectBuffers();
    unsigned NewSource();
    void ApplyGain(VoiceData& v);
    // Notes clips and one-shots that ran to their end.
    void Refresh(VoiceData& v);
    // Sources run only while their voice is not paused and no source-wise global pause holds them.
    bool Held(const VoiceData& v) const { return v.paused || (globalPause_ && !pauseDevice_); }
    void Release(VoiceData& v);

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    bool loopback_;
    int frequency_;
    std::string deviceName_;
    using AnyFunction = void (*)();
    AnyFunction render_ = nullptr;       // alcRenderSamplesSOFT
    AnyFunction pauseDevice_ = nullptr;  // alcDevicePauseSOFT
    AnyFunction resumeDevice_ = nullptr;
    bool globalPause_ = false;
    std::map<Voice, VoiceData> voices_;
    Voice nextVoice_ = 1;
    std::map<std::uint64_t, Buffer> buffers_;
    std::vector<unsigned> retired_;  // buffers to delete once no source plays them
    bool warnedSources_ = false;
};

}  // namespace platform
