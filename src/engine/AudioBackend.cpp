/*
 * Holds the one current backend in a function-local static and counts each replacement, so that a
 * voice number can be matched to the installation it was made under.
 */
#include "engine/AudioBackend.h"

#include "engine/AudioListener.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

std::uint64_t installs = 0;

}  // namespace

AudioBackend* AudioBackend::Current() {
    return Slot().get();
}

std::unique_ptr<AudioBackend> AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    std::unique_ptr<AudioBackend> previous = std::move(Slot());
    Slot() = std::move(backend);
    ++installs;
    if (Slot()) {
        // The listener's values may have been set while no backend was installed, so they are
        // replayed here.
        Slot()->SetListenerVolume(AudioListener::volume());
        Slot()->SetGlobalPause(AudioListener::pause());
    }
    return previous;
}

std::uint64_t AudioBackend::generation() {
    return installs;
}

}  // namespace engine
