#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"

namespace audio_test {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRate = 44100;

inline void Frames(engine::Runtime& rt, int n) {
    for (int i = 0; i < n; ++i)
        rt.Frame(kFrame);
}

// A mono clip of `seconds` holding `value` in every sample.
inline std::shared_ptr<engine::AudioClip> Constant(const std::string& name, double seconds, float value,
                                                   int channels = 1) {
    int frames = static_cast<int>(seconds * kRate + 0.5);
    auto clip = engine::AudioClip::Create(name, frames, channels, kRate);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(frames * channels), value), 0);
    return clip;
}

// Puts the listener back to normal and removes the backend when the test ends.
struct ListenerReset {
    ListenerReset() { Reset(); }
    ~ListenerReset() {
        engine::AudioBackend::Install(nullptr);
        Reset();
        engine::AudioClip::SetDecoder({});
    }
    static void Reset() {
        engine::AudioListener::set_pause(false);
        engine::AudioListener::set_volume(1.0f);
    }
};

// Every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Debug::SetSink([this](engine::Debug::Level level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { engine::Debug::SetSink(previous_); }
    int Count(engine::Debug::Level level) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.level == level ? 1 : 0;
        return n;
    }
    struct Line {
        engine::Debug::Level level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    engine::Debug::Sink previous_;
};

// A fresh folder, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace audio_test
