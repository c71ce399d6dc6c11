// Sound through OpenAL Soft: exact mixes from a loopback device, and the sound card path under the null
// driver (the test environment sets ALSOFT_DRIVERS=null).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio_engine/AudioTestSupport.h"
#include "engine/Application.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "platform/openal/AudioStart.h"
#include "platform/openal/OpenALAudio.h"
#include "platform/openal/SndfileDecoder.h"

using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using platform::OpenALAudio;
using namespace audio_test;

namespace {

// After a change of gain OpenAL fades to the new value over a short while; this is well past it.
constexpr int kSettle = 8192;

// The clip's sample at `frame` as a formula, so a mix starting at any position can be checked as
// Wave(position + f). It does not wrap at the clip's end; a checked stretch has to stay inside one
// round.
float Wave(int frame) {
    return 0.5f * static_cast<float>(std::sin(0.05 * frame));
}

std::shared_ptr<engine::AudioClip> WaveClip(double seconds) {
    int frames = static_cast<int>(seconds * kRate);
    auto clip = engine::AudioClip::Create("wave", frames, 1, kRate);
    std::vector<float> v(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        v[static_cast<std::size_t>(i)] = Wave(i);
    clip->SetData(v, 0);
    return clip;
}

// Time moves here only as far as Render asks for samples, not with the frame loop, so positions
// and mixes can be checked to the exact frame.
class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto backend = OpenALAudio::OpenLoopback(kRate, error);
        // A failed assert in SetUp keeps the test body from running, so the tests can use `al` and
        // `source` without checking them.
        ASSERT_NE(backend, nullptr) << error;
        al = backend.get();
        engine::AudioBackend::Install(std::move(backend));
        source = GameObject::Create("source")->AddComponent<AudioSource>();
    }

    // Advances the device by `frames` and returns interleaved stereo, two floats per frame. Calls
    // follow on from each other without a gap, so even a discarded result moves every playing
    // source on.
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<std::size_t>(2 * frames));
        EXPECT_TRUE(al->RenderSamples(out.data(), frames));
        return out;
    }
    // Checks both channels of `out` against `expected(frame)`.
    template <class F>
    void ExpectMix(const std::vector<float>& out, F expected, const char* what) {
        // Stops after a few mismatches so that one wrong offset does not print thousands of lines.
        // The limit is tested per frame, so up to four can appear.
        int bad = 0;
        for (std::size_t f = 0; f < out.size() / 2 && bad < 3; ++f) {
            float want = expected(static_cast<int>(f));
            for (int ch = 0; ch < 2; ++ch)
                if (std::fabs(out[2 * f + static_cast<std::size_t>(ch)] - want) > 1e-6f) {
                    ADD_FAILURE() << what << ": frame " << f << " channel " << ch << " is "
                                  << out[2 * f + static_cast<std::size_t>(ch)] << ", expected " << want;
                    ++bad;
                }
        }
    }
    // The position comes back in seconds; rounding, not truncating, recovers the frame when the
    // product lands just below a whole number.
    int Frame() const { return static_cast<int>(std::lround(source->time() * kRate)); }

    ListenerReset reset;
    engine::Runtime rt;
    OpenALAudio* al = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(Loopback, MixIsTheClipTimesVolumeAndListenerAndMuteSilencesWithoutStopping) {
    EXPECT_FALSE(al->pausesDevice());  // a loopback device pauses its sources instead
    source->set_clip(WaveClip(2.0));
    source->set_loop(true);
    source->Play();
    ExpectMix(Render(1024), Wave, "volume 1 (a mono clip on both sides at its own level)");

    // `gain` is the expected product of volume and listener volume, 0.5 * 0.5 = 0.25 for example,
    // or 0 while muted.
    struct Step {
        const char* what;
        float volume;
        float listener;
        bool mute;
        float gain;
    };
    const Step steps[] = {
        {"volume 0.5", 0.5f, 1.0f, false, 0.5f},
        {"listener 0.5", 0.5f, 0.5f, false, 0.25f},
        {"muted", 0.5f, 0.5f, true, 0.0f},
        {"unmuted, volume kept", 0.5f, 0.5f, false, 0.25f},
        {"volume 0 but not muted", 0.0f, 1.0f, false, 0.0f},
    };
    for (const Step& s : steps) {
        source->set_volume(s.volume);
        AudioListener::set_volume(s.listener);
        source->set_mute(s.mute);
        int before = Frame();
        // Lets the fade to the new gain pass before anything is compared; the samples are thrown
        // away but the clip moves on by kSettle.
        Render(kSettle);
        // Muted or not, the clip runs on.
        EXPECT_TRUE(source->isPlaying()) << s.what;
        int at = Frame();
        // The clip is 88200 frames long and loops, hence the modulo. The five steps end at frame
        // 47104, within the first round, so the plain Wave formula holds below.
        EXPECT_EQ(at, (before + kSettle) % (2 * kRate)) << s.what;
        ExpectMix(
            Render(1024), [&](int f) { return s.gain * Wave(at + f); }, s.what);
    }
}

TEST_F(Loopback, PausesHoldThePositionAndResumeWhereTheyStopped) {
    source->set_clip(WaveClip(2.0));
    source->Play();
    Render(1000);

    AudioListener::set_pause(true);
    ExpectMix(
        Render(2048), [](int) { return 0.0f; }, "global pause");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Frame(), 1000);
    // A source started under the global pause waits too.
    auto* other = GameObject::Create("other")->AddComponent<AudioSource>();
    other->set_clip(WaveClip(2.0));
    other->Play();
    ExpectMix(
        Render(512), [](int) { return 0.0f; }, "start under the global pause");
    // Must stop before the pause is lifted, or its wave would be added to the mix checked next.
    other->Stop();
    AudioListener::set_pause(false);
    ExpectMix(
        Render(1000), [](int f) { return Wave(1000 + f); }, "after the global pause");

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    ExpectMix(
        Render(2048), [](int) { return 0.0f; }, "source paused");
    // Lifting the global pause does not wake a source paused on its own.
    AudioListener::set_pause(true);
    AudioListener::set_pause(false);
    ExpectMix(
        Render(256), [](int) { return 0.0f; }, "source still paused");
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 1000 frames were heard before the global pause and 1000 after it, so the source resumes at
    // 2000; the silent stretches in between count for nothing.
    ExpectMix(
        Render(1000), [](int f) { return Wave(2000 + f); }, "after UnPause");
}

TEST_F(Loopback, ClipsEndOrLoopPitchSpeedsUpAndOneShotsAddUp) {
    auto tenth = Constant("tenth", 0.1, 0.25f);  // 4410 frames
    source->set_clip(tenth);
    source->Play();
    // Longer than the 4410 frames of the clip, so one buffer holds both the whole pass and the
    // silence after it.
    auto out = Render(kSettle);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    ExpectMix(
        out, [](int f) { return f < 4410 ? 0.25f : 0.0f; }, "one pass of a tenth of a second");

    source->set_loop(true);
    source->Play();
    Render(kSettle);
    EXPECT_TRUE(source->isPlaying());
    // 8192 frames are one full round and 3782 frames of the second.
    EXPECT_EQ(Frame(), kSettle % 4410);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    // Samples changed after the clip was given are what the next Play plays.
    auto edited = Constant("edited", 0.1, 0.25f);
    source->set_clip(edited);
    edited->SetData(std::vector<float>(4410, -0.5f), 0);
    source->set_loop(false);
    source->Play();
    ExpectMix(
        Render(1000), [](int) { return -0.5f; }, "edited clip");
    source->Stop();

    source->set_clip(WaveClip(2.0));
    source->set_loop(true);
    source->set_pitch(2.0f);
    source->Play();
    Render(4410);
    // Pitch 2 reads two clip frames for each one rendered: 4410 * 2.
    EXPECT_EQ(Frame(), 8820);
    source->Stop();
    // One-shots take the source's pitch, so left at 2 they would last 2205 frames instead of the
    // 4410 expected below.
    source->set_pitch(1.0f);

    // One-shots overlap on one source and go away when done.
    std::size_t idle = al->sourceCount();
    source->PlayOneShot(tenth, 1.0f);
    // Puts the second shot exactly 1000 frames after the first. They then cover 0 to 4409 at 0.25
    // and 1000 to 5409 at 0.5 * 0.25 = 0.125, adding up to 0.375 where they overlap.
    out = Render(1000);
    source->PlayOneShot(tenth, 0.5f);
    EXPECT_EQ(al->sourceCount(), idle + 2);
    auto rest = Render(kSettle);
    out.insert(out.end(), rest.begin(), rest.end());
    ExpectMix(
        out, [](int f) { return (f < 4410 ? 0.25f : 0.0f) + (f >= 1000 && f < 5410 ? 0.125f : 0.0f); },
        "two one-shots");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(al->sourceCount(), idle);
}

TEST_F(Loopback, TheBuiltClipsComeOutExactlyAsSynthesised) {
    engine::Application::SetContentRoots({std::string(TURNERY_BINARY_DIR) + "/assets"});
    engine::AudioClip::SetDecoder(&platform::SndfileDecoder::Decode);
    for (const char* name : {"main", "click"}) {
        SCOPED_TRACE(name);
        auto clip = engine::AudioClip::Load(name);
        ASSERT_NE(clip, nullptr);
        source->set_clip(clip);
        source->Play();
        // A clip may be shorter than 4096 frames; the limit keeps the comparison within its data.
        const int frames = std::min(clip->samples(), 4096);
        auto out = Render(frames);
        const std::vector<float>& in = clip->data();
        const std::size_t ch = static_cast<std::size_t>(clip->channels());
        float worst = 0.0f;
        for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f)
            for (std::size_t side = 0; side < 2; ++side)
                worst = std::max(worst, std::fabs(out[2 * f + side] - in[f * ch + (ch == 2 ? side : 0)]));
        EXPECT_LE(worst, 1e-6f);
        source->Stop();
    }
    // The content roots are shared by the whole process, so they are emptied again for later
    // tests.
    engine::Application::SetContentRoots({});
}

// Checks states only, no samples or positions, since here the device and not the test drives the
// playback.
TEST(SoundCard, NullDriverPlaysPausesTheDeviceAndStops) {
    ListenerReset reset;
    std::string error;
    auto device = OpenALAudio::OpenDevice(error);
    if (!device)
        GTEST_SKIP() << "no sound device (" << error << "); run under ALSOFT_DRIVERS=null";
    EXPECT_TRUE(device->pausesDevice());
    EXPECT_FALSE(device->loopback());
    engine::AudioBackend::Install(std::move(device));

    engine::Runtime rt;
    auto* s = GameObject::Create("music")->AddComponent<AudioSource>();
    s->set_clip(WaveClip(1.0));
    s->set_loop(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    AudioListener::set_pause(true);
    EXPECT_TRUE(s->isPlaying());
    AudioListener::set_pause(false);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    // These backends are created but not installed; each is gone at the end of its statement. The
    // flag asks for the headless one.
    EXPECT_STREQ(platform::CreateAudioBackend(false)->Name(), "OpenAL");
    EXPECT_STREQ(platform::CreateAudioBackend(true)->Name(), "headless");
}

// Run by ctest with a driver list that opens nothing (audio_engine_no_sound_device).
TEST(NoSoundDevice, FallsBackToTheHeadlessAudioWithOneLogLine) {
    // Where a device does open, the fallback would not happen and the checks would fail, so the
    // test runs only when the variable is set.
    if (!std::getenv("TURNERY_EXPECT_NO_SOUND_DEVICE"))
        GTEST_SKIP() << "only meaningful where the sound device does not open";
    ListenerReset reset;
    {
        // Has to exist before StartAudio, whose single line it must catch.
        LogCapture log;
        platform::StartAudio(false);
        ASSERT_NE(engine::AudioBackend::Current(), nullptr);
        EXPECT_STREQ(engine::AudioBackend::Current()->Name(), "headless");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::Debug::Level::Info);
        EXPECT_NE(log.lines()[0].text.find("silently"), std::string::npos) << log.lines()[0].text;
    }
    engine::Runtime rt;
    auto* s = GameObject::Create("music")->AddComponent<AudioSource>();
    s->set_clip(WaveClip(1.0));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Takes the backend away while a source is still playing; afterwards none is current.
    platform::StopAudio();
    EXPECT_EQ(engine::AudioBackend::Current(), nullptr);
}

}  // namespace
