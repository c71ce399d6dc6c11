#pragma once

#include "platform/headless/HeadlessAudio.h"

namespace test_support {

// The recording audio backend (every call kept as an event) in place of a sound device, with the
// listener unpaused at full volume: where a test, or a run without a sound card, starts from.
class RecordingAudio {
public:
    // Installs a fresh backend and returns it; the engine owns it until the next install.
    static platform::HeadlessAudio* Install();
};

}  // namespace test_support
