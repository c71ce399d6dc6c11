/*
 * Hands the engine a new backend and resets the listener state that tests share.
 */
#include "support/RecordingAudio.h"

#include <memory>

#include "engine/AudioBackend.h"
#include "engine/AudioListener.h"

namespace test_support {

platform::HeadlessAudio* RecordingAudio::Install() {
    auto backend = std::make_unique<platform::HeadlessAudio>();
    // Taken before the move, which leaves `backend` empty.
    platform::HeadlessAudio* audio = backend.get();
    engine::AudioBackend::Install(std::move(backend));
    engine::AudioListener::set_pause(false);
    engine::AudioListener::set_volume(1.0f);
    return audio;
}

}  // namespace test_support
