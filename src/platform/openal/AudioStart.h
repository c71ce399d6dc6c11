#pragma once

#include <memory>

#include "engine/AudioBackend.h"

namespace platform {

// The sound output for a run: the headless audio when `headless`, else OpenAL on the default device,
// or the headless audio with one log line when no device opens.
std::unique_ptr<engine::AudioBackend> CreateAudioBackend(bool headless);

// What a program calls once at start-up: clips are read with libsndfile and the backend above is
// installed for every audio source.
void StartAudio(bool headless);

// What it calls on the way out, after the last scene is gone: closes the sound device and puts the
// listener back to unpaused at full volume for a next run in the same process.
void StopAudio();

}  // namespace platform
