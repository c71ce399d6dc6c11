#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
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
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "platform/headless/HeadlessAudio.h"

namespace audio_testing {

constexpr double kFrame = 1.0 / 60.0;

// A fresh folder under the test run's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TURNERY_TEST_TMP");
        std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "audio-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : root / "audio-fallback";
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A runtime with a fresh preference store, the recording audio backend and a captured log.
class AudioTest : public ::testing::Test {
protected:
    using Kind = platform::HeadlessAudio::Kind;

    void SetUp() override {
        engine::PlayerPrefs::Open(prefs.str());
        auto backend = std::make_unique<platform::HeadlessAudio>();
        audio = backend.get();
        engine::AudioBackend::Install(std::move(backend));
        engine::AudioListener::set_pause(false);
        engine::AudioListener::set_volume(1.0f);
        audio->ClearEvents();
        previousSink = engine::Debug::SetSink(
            [this](engine::Debug::Level, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::Debug::SetSink(previousSink);
        audio::SoundManagerv2::Instance.reset();
        engine::AudioListener::set_pause(false);
        engine::AudioListener::set_volume(1.0f);
        engine::AudioBackend::Install(nullptr);
    }

    void Run(double seconds) {
        const int n = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < n; ++i)
            rt.Frame(kFrame);
    }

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

    TempFolder prefs;
    engine::Runtime rt;
    platform::HeadlessAudio* audio = nullptr;
    std::vector<std::string> log;
    engine::Debug::Sink previousSink;
};

}  // namespace audio_testing
