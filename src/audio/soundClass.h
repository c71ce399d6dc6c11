#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace audio {

// One sound or music entry of the registry, as the sound list describes it. `audio` is filled in by
// the registry when it creates the entry's source.
struct soundClass {
    std::int32_t id = 0;
    std::shared_ptr<engine::AudioClip> clip;
    std::string soundName;
    float soundVolume = 1.0f;
    float pitch = 1.0f;
    engine::Ref<engine::AudioSource> audio;
    bool loop = false;          // music only
    bool playOneAwake = false;  // music only
};

}  // namespace audio
