#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "support/FrameStepper.h"
#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace audio_test {

using test_support::FrameStepper;
using test_support::LogCapture;
using test_support::TempDir;

constexpr int kRate = 44100;

// A mono clip of `seconds` holding `value` in every sample.
inline std::shared_ptr<engine::AudioClip> Constant(const std::string& name, double seconds, float value,
                                                   int channels = 1) {
    int frames = static_cast<int>(seconds * kRate + 0.5);
    auto clip = engine::AudioClip::Create(name, frames, channels, kRate);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(frames * channels), value), 0);
    return clip;
}

// The listener back to normal, no backend and no decoder, before and after the test (with the rest
// of the process-wide state).
using ListenerReset = test_support::FreshProcess;

}  // namespace audio_test
