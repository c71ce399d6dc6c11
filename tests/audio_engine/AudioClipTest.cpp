// Clips: made in memory, read from WAV files by both readers, found by name in the content folders.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

#include "audio_engine/AudioTestSupport.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/WavReader.h"
#include "platform/openal/SndfileDecoder.h"

using engine::AudioClip;
using namespace audio_test;
namespace fs = std::filesystem;

namespace {

// Writes `frames` frames of a known pattern with libsndfile; returns the values written.
std::vector<float> WriteWav(const fs::path& path, int format, int channels, int rate, int frames) {
    // The samples are interleaved, so 1234 stereo frames take 2468 values.
    std::vector<float> values(static_cast<std::size_t>(frames * channels));
    // The squared index makes the steps between values uneven, so a shifted or swapped channel
    // would not go unnoticed. The factor 0.9 keeps the values below full scale, where the integer
    // formats would clip them.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 0.9f * static_cast<float>(std::sin(0.001 * static_cast<double>(i * i % 100000)));
    // When writing, libsndfile takes the rate, channel count and format from this struct, so they
    // are filled in before the open.
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // A fatal ASSERT cannot be used in a function that returns a value, hence the EXPECT followed
    // by the null check.
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    if (f) {
        // This call counts frames, not single values, and converts the floats to the file's sample
        // format.
        sf_writef_float(f, values.data(), frames);
        // Closing completes the file, so it must happen before a reader opens it.
        sf_close(f);
    }
    return values;
}

// Uses a temporary folder as the only content root, so that clips are found there and not among
// the shipped ones.
class Clips : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::SetContentRoots({dir.path().string()}); }

    ListenerReset reset;
    TempDir dir;
};

TEST_F(Clips, BothReadersDecodeEveryCommonWavFormat) {
    struct Case {
        const char* name;
        int format;
        int channels;
        int rate;
        float tolerance;  // about one step of the format, as writing rounds to it
    };
    // Two steps of the format are allowed for 8 and 16 bit, for example 2/32768, about 0.00006.
    // The float and double files must match exactly, because the values written were floats to
    // begin with.
    const Case cases[] = {
        {"pcm16 mono", SF_FORMAT_PCM_16, 1, 44100, 2.0f / 32768},
        {"pcm16 stereo", SF_FORMAT_PCM_16, 2, 48000, 2.0f / 32768},
        {"pcm24 stereo", SF_FORMAT_PCM_24, 2, 22050, 1e-6f},
        {"pcm32 mono", SF_FORMAT_PCM_32, 1, 44100, 1e-6f},
        {"pcm8 mono", SF_FORMAT_PCM_U8, 1, 8000, 2.0f / 128},
        {"float stereo", SF_FORMAT_FLOAT, 2, 44100, 0.0f},
        {"double mono", SF_FORMAT_DOUBLE, 1, 44100, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is overwritten for each format.
        fs::path path = dir.path() / "clip.wav";
        const int frames = 1234;
        std::vector<float> written = WriteWav(path, c.format, c.channels, c.rate, frames);

        AudioClip::PcmData own, lib;
        std::string error;
        ASSERT_TRUE(engine::WavReader::DecodeFile(path.string(), own, error)) << error;
        ASSERT_TRUE(platform::SndfileDecoder::Decode(path.string(), lib, error)) << error;
        // The size check is fatal, because the loop below indexes both results by the length of
        // what was written.
        for (const AudioClip::PcmData* d : {&own, &lib}) {
            EXPECT_EQ(d->channels, c.channels);
            EXPECT_EQ(d->frequency, c.rate);
            ASSERT_EQ(d->samples.size(), written.size());
        }
        float worst = 0.0f, apart = 0.0f;
        // Measures two things: how far the own reader is from the values written, and how far the
        // two readers are from each other. The second limit stays at 1e-6 even for 8 bit, where
        // the first allows about 0.016, so both must scale the samples alike.
        for (std::size_t i = 0; i < written.size(); ++i) {
            worst = std::max(worst, std::fabs(own.samples[i] - written[i]));
            apart = std::max(apart, std::fabs(own.samples[i] - lib.samples[i]));
        }
        EXPECT_LE(worst, c.tolerance);
        EXPECT_LE(apart, 1e-6f);
    }
}

TEST_F(Clips, LoadFindsTheClipByNameOnceAndSharesIt) {
    fs::create_directories(dir.path() / "audio");
    // 22050 frames at 44100 per second give the length of 0.5 s checked below.
    WriteWav(dir.path() / "audio" / "beep.wav", SF_FORMAT_PCM_16, 1, 44100, 22050);
    for (bool libsndfile : {false, true}) {
        SCOPED_TRACE(libsndfile ? "libsndfile" : "own reader");
        // An empty Decoder selects the engine's own reader, so the loop puts the same expectations
        // to both.
        AudioClip::SetDecoder(libsndfile ? AudioClip::Decoder(&platform::SndfileDecoder::Decode)
                                         : AudioClip::Decoder());
        auto clip = AudioClip::Load("beep");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "beep");
        EXPECT_EQ(clip->samples(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_FLOAT_EQ(clip->length(), 0.5f);
        // The pointers are compared, not the contents: a second load by name must hand out the
        // clip that is already there.
        EXPECT_EQ(AudioClip::Load("beep"), clip);
    }
}

TEST_F(Clips, MissingOrDamagedFilesGiveNoClipAndOneLogLine) {
    fs::create_directories(dir.path() / "audio");
    // Starts like a WAV file but ends before there is a format or any samples.
    std::ofstream(dir.path() / "audio" / "noise.wav") << "RIFF....WAVEjunk";
    // A header that claims far more data than the file holds keeps what is there.
    fs::path cut = dir.path() / "audio" / "cut.wav";
    WriteWav(cut, SF_FORMAT_PCM_16, 2, 44100, 1000);
    // A frame of 16-bit stereo takes 4 bytes. Of the 4000 data bytes 3599 remain, which is 899
    // whole frames and 3 bytes over. The incomplete frame is dropped, giving the 899 expected
    // below.
    fs::resize_file(cut, fs::file_size(cut) - 401);  // 100 frames and one byte short

    for (bool libsndfile : {false, true}) {
        SCOPED_TRACE(libsndfile ? "libsndfile" : "own reader");
        AudioClip::SetDecoder(libsndfile ? AudioClip::Decoder(&platform::SndfileDecoder::Decode)
                                         : AudioClip::Decoder());
        for (const char* name : {"nothing-here", "noise"}) {
            // A new capture for each name, so that each failure is held to one line of its own.
            LogCapture log;
            EXPECT_EQ(AudioClip::Load(name), nullptr) << name;
            ASSERT_EQ(log.lines().size(), 1u) << name;
            EXPECT_EQ(log.lines()[0].level, engine::Debug::Level::Error);
            EXPECT_NE(log.lines()[0].text.find(name), std::string::npos) << log.lines()[0].text;
        }
        auto partial = AudioClip::LoadFile(cut, "cut");
        ASSERT_NE(partial, nullptr);
        EXPECT_EQ(partial->samples(), 899);
    }
    // A file that is not a WAV at all, for the own reader.
    std::vector<std::uint8_t> bytes(64, 0);
    AudioClip::PcmData out;
    std::string error;
    // All zeros means there is no RIFF tag at the start, so the reader must refuse and fill in the
    // error text.
    EXPECT_FALSE(engine::WavReader::Decode(bytes.data(), bytes.size(), out, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(Clips, MadeInMemoryWithCheckedDataAccess) {
    {
        LogCapture log;
        // No channels, a rate of only 10 and a negative length are each refused with a null clip
        // and one error.
        EXPECT_EQ(AudioClip::Create("bad", 100, 0, 44100), nullptr);
        EXPECT_EQ(AudioClip::Create("bad", 100, 1, 10), nullptr);
        EXPECT_EQ(AudioClip::Create("bad", -1, 1, 44100), nullptr);
        EXPECT_EQ(log.Count(engine::Debug::Level::Error), 3);
    }
    auto clip = AudioClip::Create("made", 4, 2, 44100);
    ASSERT_NE(clip, nullptr);
    // 4 frames of 2 channels are 8 values, and a new clip starts silent.
    EXPECT_EQ(clip->data(), std::vector<float>(8, 0.0f));
    auto revision = clip->revision();
    // The offset counts frames, so 1 skips two values. Six of the seven fit into the rest and the
    // final 7 is lost, yet the call succeeds.
    EXPECT_TRUE(clip->SetData({1, 2, 3, 4, 5, 6, 7}, 1));  // whatever does not fit is cut off
    // The revision grows with a change of data, so a holder of older samples can notice it.
    EXPECT_GT(clip->revision(), revision);
    EXPECT_EQ(clip->data(), (std::vector<float>{0, 0, 1, 2, 3, 4, 5, 6}));
    std::vector<float> read(6);
    // Six values are 3 frames. Frame 3 gives 5, 6 and is the last, so reading goes on with frame 0
    // (0, 0) and frame 1 (1, 2).
    EXPECT_TRUE(clip->GetData(read, 3));  // reads on from the start, as a loop does
    EXPECT_EQ(read, (std::vector<float>{5, 6, 0, 0, 1, 2}));
    LogCapture log;
    // Valid offsets are 0 to 3 for this clip. Both 5 and 4, the first one past the end, are
    // refused.
    EXPECT_FALSE(clip->SetData({1}, 5));
    EXPECT_FALSE(clip->GetData(read, 4));
    EXPECT_EQ(log.Count(engine::Debug::Level::Error), 1);
}

TEST(BuiltClips, TheSynthesisedClipsLoadFromTheBuildFolder) {
    ListenerReset reset;
    // There is no fixture here, so the test sets the content root and the decoder itself.
    engine::Application::SetContentRoots({std::string(TURNERY_BINARY_DIR) + "/assets"});
    AudioClip::SetDecoder(&platform::SndfileDecoder::Decode);
    struct Case {
        const char* name;
        int channels;
        float minLength;
    };
    // The lengths are lower limits in seconds, so a clip may be made longer without breaking the
    // test.
    for (const Case& c : {Case{"click", 1, 0.05f}, Case{"cut0", 1, 1.0f}, Case{"main", 2, 30.0f}}) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::Load(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GE(clip->length(), c.minLength);
        float peak = 0.0f;
        for (float v : clip->data())
            peak = std::max(peak, std::fabs(v));
        // A peak above 0.01 rules out a silent file, and one of at most 1 rules out samples beyond
        // full scale.
        EXPECT_GT(peak, 0.01f);
        EXPECT_LE(peak, 1.0f);
    }
    // The roots are static, so they are cleared for the tests that follow.
    engine::Application::SetContentRoots({});
}

}  // namespace
