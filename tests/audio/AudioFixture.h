#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/SoundListFile.h"
#include "audio/SoundManagerv2.h"
#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "platform/headless/HeadlessAudio.h"
#include "support/FrameStepper.h"
#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "support/RecordingAudio.h"
#include "support/TempDir.h"

namespace audio_testing {

constexpr double kFrame = test_support::FrameStepper::kFrame;

// A runtime with a fresh preference store, the recording audio backend and a captured log.
class AudioTest : public ::testing::Test {
protected:
    using Kind = platform::HeadlessAudio::Kind;

    void SetUp() override {
        engine::PlayerPrefs::Open(prefs.str());
        audio = test_support::RecordingAudio::Install();
        audio->ClearEvents();
        log.Clear();  // what the tests say is logged starts here
    }
    void TearDown() override {
        audio::SoundManagerv2::Instance.reset();
        engine::AudioBackend::Install(nullptr);
    }

    void Run(double seconds) { test_support::FrameStepper(rt).Seconds(seconds); }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
        return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
    }
    static audio::soundClass Entry(const std::string& name, std::shared_ptr<engine::AudioClip> clip,
                                   bool loop = false, bool playOneAwake = false) {
        audio::soundClass s;
        s.soundName = name;
        s.clip = std::move(clip);
        s.loop = loop;
        s.playOneAwake = playOneAwake;
        return s;
    }

    // Events of one kind for one clip (by clip name).
    std::vector<platform::HeadlessAudioEvent> Events(Kind kind, const std::string& clip) {
        std::vector<platform::HeadlessAudioEvent> out;
        for (const auto& e : audio->events())
            if (e.kind == kind && e.clip == clip)
                out.push_back(e);
        return out;
    }
    int Count(Kind kind, const std::string& clip) { return static_cast<int>(Events(kind, clip).size()); }
    int CountAll(Kind kind) { return static_cast<int>(audio->EventsOf(kind).size()); }
    // What the voice that last took `clip` is doing now.
    platform::HeadlessAudioVoice Voice(const std::string& clip) {
        engine::AudioBackend::Voice v = 0;
        for (const auto& e : audio->events())
            if (e.kind == Kind::Clip && e.clip == clip)
                v = e.voice;
        return audio->State(v);
    }

    test_support::TempDir prefs{"audio"};
    test_support::FreshProcess fresh;  // first: made before the runtime, gone after it
    engine::Runtime rt;
    platform::HeadlessAudio* audio = nullptr;
    test_support::LogCapture log;
};

}  // namespace audio_testing
