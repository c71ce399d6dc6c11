/*
 * Stores the global pause and volume before forwarding them to the current backend, if there is
 * one; a backend installed later gets the stored values from Install.
 */
#include "engine/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioBackend.h"
#include "engine/Debug.h"

namespace engine {

void AudioListener::set_pause(bool paused) {
    pause_ = paused;
    if (AudioBackend* backend = AudioBackend::Current())
        backend->SetGlobalPause(paused);
}

void AudioListener::set_volume(float volume) {
    // Clamping would let NaN through, so it is refused beforehand, as are infinities.
    if (!std::isfinite(volume)) {
        Debug::LogError("AudioListener.volume: not a number; kept at " + std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioBackend* backend = AudioBackend::Current())
        backend->SetListenerVolume(volume_);
}

}  // namespace engine
