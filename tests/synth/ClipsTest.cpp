// The synthesised clips as the games will load them: present, decodable, sensible lengths,
// never overloaded, no offset, one-shots fading cleanly and loops joining without a jump.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
    bool loops;
    bool steady;  // a loop of even texture: its end must be as loud as its start
};

// Interface sounds stay short because they repeat; chisel loops are long enough not to
// drone; the music is at least half a minute.
const Expected kClips[] = {
    {"hover", 0.05, 0.3, false, false},  {"click", 0.05, 0.3, false, false},
    {"tick", 0.02, 0.15, false, false},  {"color", 0.1, 1.0, false, false},
    {"capture", 0.1, 1.0, false, false}, {"crack", 0.2, 1.5, false, false},
    {"magic", 0.5, 4.0, false, false},   {"OMG", 0.5, 4.0, false, false},
    {"cut0", 1.5, 6.0, true, true},      {"cut1", 1.5, 6.0, true, true},
    {"cut2", 1.5, 6.0, true, true},      {"cut3", 1.5, 6.0, true, true},
    {"cut4", 1.5, 6.0, true, true},      {"cut5", 1.5, 6.0, true, true},
    {"cut6", 1.5, 6.0, true, true},      {"cut7", 1.5, 6.0, true, true},
    {"main", 30.0, 180.0, true, false},
};

struct Clip {
    int rate = 0;
    int channels = 0;
    std::vector<std::vector<float>> samples;  // per channel
};

bool Load(const fs::path& path, Clip& clip) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) {
        return false;
    }
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(f, interleaved.data(), info.frames);
    sf_close(f);
    if (got != info.frames) {
        return false;
    }
    clip.rate = info.samplerate;
    clip.channels = info.channels;
    clip.samples.assign(static_cast<std::size_t>(info.channels), {});
    for (sf_count_t i = 0; i < info.frames; ++i) {
        for (int c = 0; c < info.channels; ++c) {
            clip.samples[c].push_back(interleaved[static_cast<std::size_t>(i * info.channels + c)]);
        }
    }
    return true;
}

double Rms(const std::vector<float>& x, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(x[i]) * x[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

using test_support::ProgramRun;
using test_support::TempDir;

// Runs the synthesiser; what it says goes to a scratch folder of its own.
int RunSynth(const std::string& args) {
    const TempDir scratch("synth-run");
    return ProgramRun::Run(TURNERY_SYNTH_EXE, args, scratch.path()).status;
}

TEST(SynthClips, EveryClipDecodesCleanly) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        Clip clip;
        ASSERT_TRUE(Load(fs::path(TURNERY_AUDIO_DIR) / (std::string(e.name) + ".wav"), clip));
        EXPECT_EQ(clip.rate, 44100);
        ASSERT_TRUE(clip.channels == 1 || clip.channels == 2);
        const std::size_t frames = clip.samples[0].size();
        const double seconds = static_cast<double>(frames) / clip.rate;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);

        for (const auto& x : clip.samples) {
            double peak = 0.0, sum = 0.0;
            for (float s : x) {
                peak = std::max(peak, static_cast<double>(std::fabs(s)));
                sum += s;
            }
            EXPECT_LT(peak, std::pow(10.0, -0.5 / 20.0)) << "overloads";
            EXPECT_GT(Rms(x, 0, frames), std::pow(10.0, -50.0 / 20.0)) << "silent";
            EXPECT_LT(std::fabs(sum / static_cast<double>(frames)), 1e-3) << "carries an offset";

            if (!e.loops) {
                // Starts from and returns to silence, so neither end clicks.
                EXPECT_LT(std::fabs(x.front()), 1e-3);
                EXPECT_LT(std::fabs(x.back()), 1e-3);
                continue;
            }
            // The first play starts from silence: a loop begins near a zero crossing.
            EXPECT_LT(std::fabs(x.front()), 0.005) << "the first play would click";
            // The step from the last sample back to the first, and the bend there, are no larger
            // than the clip's own steps and bends: the join is as smooth as the inside.
            double maxStep = 0.0, maxBend = 0.0;
            for (std::size_t i = 1; i + 1 < frames; ++i) {
                maxStep = std::max(maxStep, static_cast<double>(std::fabs(x[i + 1] - x[i])));
                maxBend = std::max(maxBend, static_cast<double>(std::fabs(x[i + 1] - 2 * x[i] + x[i - 1])));
            }
            EXPECT_LE(std::fabs(x.front() - x.back()), maxStep);
            EXPECT_LE(std::fabs(x[1] - 2 * x[0] + x[frames - 1]), maxBend);
            EXPECT_LE(std::fabs(x[0] - 2 * x[frames - 1] + x[frames - 2]), maxBend);
            if (e.steady) {
                const std::size_t window = 4410;
                const double ratio = Rms(x, frames - window, window) / Rms(x, 0, window);
                EXPECT_GT(ratio, 0.5) << "the loop fades at its end";
                EXPECT_LT(ratio, 2.0) << "the loop fades in at its start";
            }
        }
    }
}

TEST(SynthClips, SameBytesOnEveryRunAndUnknownNamesRefused) {
    TempDir dir("synth-test");
    ASSERT_FALSE(dir.path().empty());
    ASSERT_EQ(RunSynth("'" + dir.path().string() + "' click cut5 OMG"), 0);
    for (const char* name : {"click.wav", "cut5.wav", "OMG.wav"}) {
        SCOPED_TRACE(name);
        const std::string fresh = TempDir::ReadText(dir.path() / name);
        EXPECT_FALSE(fresh.empty());
        EXPECT_EQ(fresh, TempDir::ReadText(fs::path(TURNERY_AUDIO_DIR) / name));
    }

    EXPECT_NE(RunSynth("'" + dir.path().string() + "' no-such-clip"), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "no-such-clip.wav"));
}

}  // namespace
