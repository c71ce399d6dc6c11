/*
 * Chooses the sound backend and installs or removes it for the whole engine. StartAudio and
 * StopAudio are a pair around a run, and the backend's ownership passes to the engine through
 * Install.
 */
#include "platform/openal/AudioStart.h"

#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/Debug.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/openal/OpenALAudio.h"
#include "platform/openal/SndfileDecoder.h"

namespace platform {

std::unique_ptr<engine::AudioBackend> CreateAudioBackend(bool headless) {
    if (headless)
        return std::make_unique<HeadlessAudio>();
    std::string error;
    if (auto openal = OpenALAudio::OpenDevice(error))
        return openal;
    // A missing sound device is not fatal: the reason is logged and the run goes on with the
    // headless backend.
    engine::Debug::Log("Audio: " + error + "; the game plays silently");
    return std::make_unique<HeadlessAudio>();
}

void StartAudio(bool headless) {
    engine::AudioClip::SetDecoder(&SndfileDecoder::Decode);
    engine::AudioBackend::Install(CreateAudioBackend(headless));
}

void StopAudio() {
    engine::AudioBackend::Install(nullptr);
    engine::AudioListener::set_pause(false);
    engine::AudioListener::set_volume(1.0f);
}

}  // namespace platform
