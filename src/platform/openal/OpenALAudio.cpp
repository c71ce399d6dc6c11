/*
 * Plays the engine's voices through OpenAL. Each voice owns one source for its clip, and each
 * one-shot gets a source of its own that is deleted after its end. Samples are uploaded per clip
 * and revision into buffers that voices share; buffers no longer wanted wait in `retired_` until
 * no source holds them. Ends of sounds are found by polling: Refresh reads the source states, and
 * methods whose answer depends on them call it first. OpenAL calls act on the current context,
 * which Find or Use sets beforehand.
 */
#include "platform/openal/OpenALAudio.h"

#include "platform/openal/AlExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioClip.h"
#include "engine/Debug.h"

namespace platform {

namespace {

// Null when the function is not there, so callers test the result before calling it. A null device
// is passed for a function needed before any device is open.
template <class Fn>
Fn Extension(ALCdevice* device, const char* name) {
    return reinterpret_cast<Fn>(alcGetProcAddress(device, name));
}

// A context on `device`; without one the device is closed again and `error` says why.
ALCcontext* ContextOn(ALCdevice* device, const ALCint* attrs, const std::string& deviceName,
                      std::string& error) {
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        // The error code is read before the device is closed, since it belongs to that device.
        // Callers that get null must not close the device again.
        error = "no audio context on the " + deviceName + " (ALC error " +
                std::to_string(alcGetError(device)) + ")";
        alcCloseDevice(device);
    }
    return context;
}

ALint SourceState(ALuint source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// The clip as interleaved stereo: mono goes to both sides, more channels are folded down to two.
std::vector<float> AsStereo(const engine::AudioClip& clip) {
    const std::vector<float>& in = clip.data();
    const int ch = clip.channels();
    const std::size_t frames = static_cast<std::size_t>(clip.samples());
    if (ch == 2)
        return in;
    std::vector<float> out(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const float* p = in.data() + f * static_cast<std::size_t>(ch);
        if (ch == 1) {
            out[2 * f] = out[2 * f + 1] = p[0];
            continue;
        }
        // Even channels go left and odd ones right, and each side is averaged, so its peak never
        // exceeds that of its loudest channel. With 5 channels the left sums channels 0, 2 and 4
        // and divides by (5 + 1) / 2 = 3; the right sums 1 and 3 and divides by 5 / 2 = 2.
        float left = 0.0f, right = 0.0f;
        for (int c = 0; c < ch; ++c)
            (c % 2 == 0 ? left : right) += p[c];
        const float share = 1.0f / static_cast<float>((ch + 1) / 2);
        out[2 * f] = left * share;
        out[2 * f + 1] = right * (1.0f / static_cast<float>(ch / 2));
    }
    return out;
}

}  // namespace

std::unique_ptr<OpenALAudio> OpenALAudio::OpenDevice(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "the default sound device does not open";
        return nullptr;
    }
    const ALCint attrs[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = ContextOn(device, attrs, "sound device", error);
    if (!context)
        return nullptr;
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    return std::unique_ptr<OpenALAudio>(new OpenALAudio(device, context, false, frequency));
}

std::unique_ptr<OpenALAudio> OpenALAudio::OpenLoopback(int frequency, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback devices (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto open = Extension<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) {
        error = "the loopback device does not open";
        return nullptr;
    }
    // Stereo floats at the asked rate fix the layout that RenderSamples writes; the limiter is off
    // so that it does not alter the mixed samples.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            frequency,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            0};
    ALCcontext* context = ContextOn(device, attrs, "loopback device", error);
    if (!context)
        return nullptr;
    return std::unique_ptr<OpenALAudio>(new OpenALAudio(device, context, true, frequency));
}

OpenALAudio::OpenALAudio(ALCdevice* device, ALCcontext* context, bool loopback, int frequency)
    : device_(device), context_(context), loopback_(loopback), frequency_(frequency) {
    Use();
    if (const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER))
        deviceName_ = name;
    if (loopback_)
        render_ = Extension<AnyFunction>(device_, "alcRenderSamplesSOFT");
    // Device pause works on playback devices only; a loopback device pauses its sources instead.
    if (!loopback_ && alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) {
        pauseDevice_ = Extension<AnyFunction>(device_, "alcDevicePauseSOFT");
        resumeDevice_ = Extension<AnyFunction>(device_, "alcDeviceResumeSOFT");
        // Kept only as a pair: with pause alone the device could not be started again. When null,
        // SetGlobalPause pauses each source instead.
        if (!pauseDevice_ || !resumeDevice_)
            pauseDevice_ = resumeDevice_ = nullptr;
    }
}

OpenALAudio::~OpenALAudio() {
    Use();
    // Sources go first, because OpenAL refuses to delete a buffer that a source still holds; then
    // the buffers, the context and last the device it was made on.
    for (auto& [id, v] : voices_)
        Release(v);
    voices_.clear();
    for (auto& [id, b] : buffers_)
        alDeleteBuffers(1, &b.buffer);
    for (ALuint b : retired_)
        alDeleteBuffers(1, &b);
    if (alcGetCurrentContext() == context_)
        alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenALAudio::Use() const {
    if (alcGetCurrentContext() != context_)
        alcMakeContextCurrent(context_);
}

// Also makes this object's context current, so a method that starts with Find needs no Use of its
// own. Null for an unknown or destroyed voice, which callers treat as nothing to do.
OpenALAudio::VoiceData* OpenALAudio::Find(Voice voice) {
    Use();
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

unsigned OpenALAudio::NewSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        if (!warnedSources_)
            engine::Debug::LogError("OpenAL: out of sources; further sounds are dropped while it lasts");
        warnedSources_ = true;
        return 0;
    }
    warnedSources_ = false;
    // Sounds of the games are not placed in space: play them on the output channels as they are.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
#ifdef AL_DIRECT_CHANNELS_SOFT
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
#endif
    return source;
}

// Gives the buffer holding the clip's present samples, uploading them when the clip is new or its
// revision has changed; 0 for no clip, an empty one or a failed upload. A failed upload is not
// cached, so the next call tries again.
unsigned OpenALAudio::BufferFor(const ClipPtr& clip) {
    if (!clip || clip->samples() == 0)
        return 0;
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end() && it->second.revision == clip->revision())
        return it->second.buffer;
    if (it != buffers_.end()) {
        // An outdated buffer may still be playing on some source, so it is retired rather than
        // deleted.
        retired_.push_back(it->second.buffer);
        buffers_.erase(it);
    }
    std::vector<float> stereo = AsStereo(*clip);
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, stereo.data(),
                 static_cast<ALsizei>(stereo.size() * sizeof(float)), clip->frequency());
    if (ALenum err = alGetError(); err != AL_NO_ERROR) {
        engine::Debug::LogError("OpenAL: cannot upload the clip " + clip->name() + " (AL error " +
                                std::to_string(err) + ")");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The clip is remembered without keeping it alive, so that CollectBuffers can tell when it is
    // gone.
    buffers_[clip->id()] = Buffer{buffer, clip->revision(), clip};
    return buffer;
}

void OpenALAudio::CollectBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            retired_.push_back(it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
    // A buffer still queued on a source refuses deletion; it is tried again next time.
    alGetError();
    for (auto it = retired_.begin(); it != retired_.end();) {
        alDeleteBuffers(1, &*it);
        if (alGetError() == AL_NO_ERROR)
            it = retired_.erase(it);
        else
            ++it;
    }
}

// Muting only overrides the gain; `volume` is kept for the unmute. A voice at volume 0.5 plays a
// one-shot of scale 0.8 at 0.4.
void OpenALAudio::ApplyGain(VoiceData& v) {
    const float gain = v.mute ? 0.0f : v.volume;
    if (v.source)
        alSourcef(v.source, AL_GAIN, gain);
    for (OneShot& s : v.oneShots)
        alSourcef(s.source, AL_GAIN, gain * s.scale);
}

// Catches up with sounds that ended on their own since the last call. A paused source is
// AL_PAUSED, not AL_STOPPED, so held sounds stay. Deleting an ended one-shot's source also lets go
// of its buffer, which CollectBuffers may be waiting for. With nothing left to hold, the pause
// flag drops too.
void OpenALAudio::Refresh(VoiceData& v) {
    if (v.clipActive && v.source && SourceState(v.source) == AL_STOPPED)
        v.clipActive = false;
    for (auto it = v.oneShots.begin(); it != v.oneShots.end();) {
        if (SourceState(it->source) == AL_STOPPED) {
            alDeleteSources(1, &it->source);
            it = v.oneShots.erase(it);
        } else {
            ++it;
        }
    }
    if (!v.clipActive && v.oneShots.empty())
        v.paused = false;
}

void OpenALAudio::Release(VoiceData& v) {
    if (v.source) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
        v.source = 0;
    }
    for (OneShot& s : v.oneShots) {
        alSourceStop(s.source);
        alDeleteSources(1, &s.source);
    }
    v.oneShots.clear();
}

OpenALAudio::Voice OpenALAudio::CreateVoice() {
    Use();
    CollectBuffers();
    ALuint source = NewSource();
    if (!source)
        return 0;
    Voice id = nextVoice_++;
    VoiceData& v = voices_[id];
    v.source = source;
    ApplyGain(v);
    return id;
}

void OpenALAudio::DestroyVoice(Voice voice) {
    if (VoiceData* v = Find(voice)) {
        Release(*v);
        voices_.erase(voice);
    }
}

void OpenALAudio::SetVoiceName(Voice voice, const std::string& name) {
    if (VoiceData* v = Find(voice))
        v->name = name;
}

void OpenALAudio::SetClip(Voice voice, ClipPtr clip) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    // The source must be stopped first, as OpenAL refuses a new AL_BUFFER on a playing or paused
    // one. A null clip gives buffer 0, which detaches the old one. One-shots run on.
    alSourceStop(v->source);
    v->clipActive = false;
    v->clip = std::move(clip);
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(BufferFor(v->clip)));
    Refresh(*v);
    // Comes after the swap, as the old clip's buffer can be deleted only once this source has let
    // go of it.
    CollectBuffers();
}

void OpenALAudio::Play(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    alSourceStop(v->source);
    v->clipActive = false;
    v->paused = false;
    // The clip's samples may have changed since it was set: play what it holds now.
    ALuint buffer = BufferFor(v->clip);
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    if (buffer == 0) {
        Refresh(*v);
        return;
    }
    alSourcePlay(v->source);
    v->clipActive = true;
    // Played and then paused, since pausing a source that was never started does nothing; it now
    // waits as AL_PAUSED for a later alSourcePlay.
    if (Held(*v))
        alSourcePause(v->source);
    // One-shots held by an earlier Pause run on with the restarted clip.
    if (!Held(*v))
        for (OneShot& s : v->oneShots)
            if (SourceState(s.source) == AL_PAUSED)
                alSourcePlay(s.source);
}

void OpenALAudio::Stop(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    alSourceStop(v->source);
    alSourceRewind(v->source);
    for (OneShot& s : v->oneShots) {
        alSourceStop(s.source);
        alDeleteSources(1, &s.source);
    }
    v->oneShots.clear();
    v->clipActive = false;
    v->paused = false;
}

void OpenALAudio::Pause(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    // Refreshed first, so that a voice whose sounds have all ended returns below without being
    // marked paused.
    Refresh(*v);
    if (!v->clipActive && v->oneShots.empty())
        return;
    v->paused = true;
    if (v->clipActive)
        alSourcePause(v->source);
    for (OneShot& s : v->oneShots)
        alSourcePause(s.source);
}

void OpenALAudio::Resume(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v || !v->paused)
        return;
    v->paused = false;
    if (Held(*v))
        return;
    if (v->clipActive)
        alSourcePlay(v->source);
    for (OneShot& s : v->oneShots)
        alSourcePlay(s.source);
}

void OpenALAudio::PlayOneShot(Voice voice, ClipPtr clip, float volumeScale) {
    VoiceData* v = Find(voice);
    if (!v || !clip)
        return;
    // Every voice is refreshed, not just this one, because ended one-shots anywhere give back
    // sources that NewSource may need and let go of buffers for CollectBuffers.
    for (auto& [id, other] : voices_)
        Refresh(other);
    CollectBuffers();
    ALuint buffer = BufferFor(clip);
    if (!buffer)
        return;
    ALuint source = NewSource();
    if (!source)
        return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, v->pitch);
    alSourcef(source, AL_GAIN, (v->mute ? 0.0f : v->volume) * volumeScale);
    alSourcePlay(source);
    if (Held(*v))
        alSourcePause(source);
    v->oneShots.push_back(OneShot{source, std::move(clip), volumeScale});
}

void OpenALAudio::SetVolume(Voice voice, float volume) {
    if (VoiceData* v = Find(voice)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        ApplyGain(*v);
    }
}

void OpenALAudio::SetPitch(Voice voice, float pitch) {
    if (VoiceData* v = Find(voice)) {
        v->pitch = std::max(0.0f, pitch);
        alSourcef(v->source, AL_PITCH, v->pitch);
        for (OneShot& s : v->oneShots)
            alSourcef(s.source, AL_PITCH, v->pitch);
    }
}

void OpenALAudio::SetLoop(Voice voice, bool loop) {
    if (VoiceData* v = Find(voice)) {
        v->loop = loop;
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenALAudio::SetMute(Voice voice, bool mute) {
    if (VoiceData* v = Find(voice)) {
        v->mute = mute;
        ApplyGain(*v);
    }
}

bool OpenALAudio::IsPlaying(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v)
        return false;
    // Running one-shots count as playing. While sounds remain, only the voice's own Pause makes
    // this false; a global pause does not.
    Refresh(*v);
    return !v->paused && (v->clipActive || !v->oneShots.empty());
}

double OpenALAudio::GetTime(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v)
        return 0.0;
    Refresh(*v);
    if (!v->clipActive || !v->clip)
        return 0.0;
    ALint offset = 0;
    alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts sample frames within the clip, so 22050 at 44100 Hz is 0.5 s whatever the
    // pitch.
    return static_cast<double>(offset) / static_cast<double>(v->clip->frequency());
}

void OpenALAudio::SetTime(Voice voice, double seconds) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    Refresh(*v);
    if (!v->clipActive || !v->clip)
        return;
    // At 44100 Hz, 1.5 s is frame 66150. In a clip of 88200 frames the last valid offset is 88199,
    // so 2.0 s is already past the end: a looping clip goes to frame 0, any other is stopped as if
    // played out.
    double frames = std::floor(std::max(0.0, seconds) * static_cast<double>(v->clip->frequency()));
    if (frames >= static_cast<double>(v->clip->samples())) {
        if (!v->loop) {
            alSourceStop(v->source);
            v->clipActive = false;
            Refresh(*v);
            return;
        }
        frames = 0.0;
    }
    alSourcei(v->source, AL_SAMPLE_OFFSET, static_cast<ALint>(frames));
}

void OpenALAudio::SetListenerVolume(float volume) {
    Use();
    alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenALAudio::SetGlobalPause(bool paused) {
    Use();
    if (paused == globalPause_)
        return;
    globalPause_ = paused;
    // Pausing the device leaves the source states as they are, so the voices need no work.
    if (pauseDevice_) {
        if (paused)
            reinterpret_cast<LPALCDEVICEPAUSESOFT>(pauseDevice_)(device_);
        else
            reinterpret_cast<LPALCDEVICERESUMESOFT>(resumeDevice_)(device_);
        return;
    }
    for (auto& [id, v] : voices_) {
        // Ended sounds must be noticed first, as alSourcePlay on a stopped source would start it
        // again from the beginning.
        Refresh(v);
        if (v.paused)
            continue;  // held by its own Pause either way
        if (v.clipActive)
            paused ? alSourcePause(v.source) : alSourcePlay(v.source);
        for (OneShot& s : v.oneShots)
            paused ? alSourcePause(s.source) : alSourcePlay(s.source);
    }
}

// Works on a loopback device only: mixes the next `frames` frames of interleaved stereo into
// `out`, which must hold 2 * frames floats (960 for 480 frames).
bool OpenALAudio::RenderSamples(float* out, int frames) {
    if (!loopback_ || !render_ || frames < 0)
        return false;
    Use();
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(device_, out, frames);
    return true;
}

// Counts without a Refresh, so one-shots that ended since the last one are still included.
std::size_t OpenALAudio::sourceCount() const {
    std::size_t n = 0;
    for (const auto& [id, v] : voices_)
        n += (v.source ? 1 : 0) + v.oneShots.size();
    return n;
}

}  // namespace platform
