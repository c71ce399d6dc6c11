/*
 * Chooses and installs the sound output for a run and undoes that at its end. StartAudio sets the
 * clip decoder and hands the backend to the engine; StopAudio removes it.
 */
#include "platform/openal/AudioStart.h"

#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/Debug.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/openal/OpenALAudio.h"
#ifdef __EMSCRIPTEN__
#include "platform/openal/VorbisDecoder.h"
#else
#include "platform/openal/SndfileDecoder.h"
#endif

namespace platform {

std::unique_ptr<engine::AudioBackend> CreateAudioBackend(bool headless) {
    if (headless)
        return std::make_unique<HeadlessAudio>();
    std::string error;
    if (auto openal = OpenALAudio::OpenDevice(error))
        return openal;
    // A machine without a working sound device still runs the game; the headless backend keeps
    // voice state, so IsPlaying and GetTime go on answering.
    engine::Debug::Log("Audio: " + error + "; the game plays silently");
    return std::make_unique<HeadlessAudio>();
}

void StartAudio(bool headless) {
#ifdef __EMSCRIPTEN__
    engine::AudioClip::SetDecoder(&VorbisDecoder::Decode);
#else
    engine::AudioClip::SetDecoder(&SndfileDecoder::Decode);
#endif
    engine::AudioBackend::Install(CreateAudioBackend(headless));
}

void StopAudio() {
    engine::AudioBackend::Install(nullptr);
    engine::AudioListener::set_pause(false);
    engine::AudioListener::set_volume(1.0f);
}

}  // namespace platform
