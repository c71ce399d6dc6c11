// The audio source's states on the headless audio, driven by the frame loop's fixed steps.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_engine/AudioTestSupport.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessAudio.h"

using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using platform::HeadlessAudio;
using Kind = platform::HeadlessAudioEvent::Kind;
using namespace audio_test;

namespace {

// One frame of the stepper is 1/60 s, about 0.0167, so this tolerance absorbs the rounding of
// summed steps yet still catches a position that is off by a single frame.
constexpr double kTol = 1e-4;

class AudioSourceStates : public ::testing::Test {
protected:
    // Install takes ownership, so the raw pointer has to be taken before the move. It is good only
    // while this backend stays installed; tests that install another one set `audio` to null
    // straight after.
    void SetUp() override {
        auto backend = std::make_unique<HeadlessAudio>();
        audio = backend.get();
        engine::AudioBackend::Install(std::move(backend));
    }

    // The backend names a voice after its game object, so `name` is also what FindVoice and the
    // recorded events are matched against. The clip may be null, for a source that only plays
    // one-shots.
    AudioSource* Source(const std::string& name, std::shared_ptr<engine::AudioClip> clip) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->set_clip(std::move(clip));
        return s;
    }
    platform::HeadlessAudioVoice StateOf(const AudioSource* s) { return audio->State(s->voice()); }

    // Declared first so that it is built before the runtime and destroyed after it: the
    // process-wide audio state is reset only once the runtime is gone.
    ListenerReset reset;
    engine::Runtime rt;
    HeadlessAudio* audio = nullptr;
    // The two lengths, 1.0 s and 0.5 s, are 60 and 30 frames at pitch 1; the frame counts in the
    // tests are chosen around them.
    std::shared_ptr<engine::AudioClip> second = Constant("second", 1.0, 0.5f);
    std::shared_ptr<engine::AudioClip> half = Constant("half", 0.5, 0.5f);
};

TEST_F(AudioSourceStates, PositionFollowsGameTimeAndPlayStartsAgainFromTheBeginning) {
    AudioSource* s = Source("music", second);
    s->Play();
    FrameStepper(rt).Frames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, kTol);

    // Play on a playing source restarts it; callers that must not restart ask isPlaying first.
    s->Play();
    EXPECT_NEAR(s->time(), 0.0, kTol);
    FrameStepper(rt).Frames(6);
    EXPECT_NEAR(s->time(), 0.1, kTol);
    // Event times run on the game clock and not on the clip's position: the restart is stamped
    // 0.5, after 30 frames, although the clip itself went back to 0.
    auto plays = audio->EventsOf(Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NEAR(plays[0].time, 0.0, kTol);
    EXPECT_NEAR(plays[1].time, 0.5, kTol);
    EXPECT_EQ(plays[1].source, "music");
    EXPECT_EQ(plays[1].clip, "second");
    EXPECT_TRUE(plays[1].audible);
}

TEST_F(AudioSourceStates, ClipEndsOrWrapsAccordingToLoopAndPitch) {
    struct Case {
        const char* name;
        bool loop;
        float pitch;
        int frames;
        bool playing;
        double time;
        double endAt;  // < 0: no end
    };
    // The expected time is frames / 60 * pitch, wrapped at the clip's one second when looping: 150
    // frames at pitch 0.5 give 1.25, so 0.25. A source that has ended reads 0. The end falls at 1
    // / pitch seconds after the start.
    const Case cases[] = {
        {"one second, before its end", false, 1.0f, 59, true, 59.0 / 60.0, -1.0},
        {"one second, past its end", false, 1.0f, 61, false, 0.0, 1.0},
        {"looping, one and a half rounds", true, 1.0f, 90, true, 0.5, -1.0},
        {"double pitch runs twice as fast", false, 2.0f, 15, true, 0.5, -1.0},
        {"double pitch ends at half a second", false, 2.0f, 31, false, 0.0, 0.5},
        {"half pitch", true, 0.5f, 150, true, 0.25, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one backend, so events of earlier cases must go or the count of ends
        // would include them.
        audio->ClearEvents();
        AudioSource* s = Source(c.name, second);
        s->set_loop(c.loop);
        s->set_pitch(c.pitch);
        // The clock is not reset between cases; the recorded end is absolute and is compared
        // relative to this start.
        const double start = engine::Time::unscaledTime();
        s->Play();
        FrameStepper(rt).Frames(c.frames);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_NEAR(s->time(), c.time, kTol);
        auto ends = audio->EventsOf(Kind::End);
        if (c.endAt < 0) {
            EXPECT_TRUE(ends.empty());
        } else {
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_NEAR(ends[0].time - start, c.endAt, kTol);
        }
        // Without this the first case, left one frame short of its end, would finish during the
        // second one and add an End event there.
        s->Stop();
    }
}

TEST_F(AudioSourceStates, MutedSourceKeepsPlayingAndAdvancingAndKeepsItsVolume) {
    AudioSource* s = Source("music", second);
    s->set_loop(true);
    s->set_volume(0.7f);
    s->Play();
    FrameStepper(rt).Frames(15);
    s->set_mute(true);
    EXPECT_FALSE(audio->Audible(audio->FindVoice("music")));
    // Half of the 30 frames pass under mute; a position of 0.5 and not 0.25 shows that mute leaves
    // the playback running.
    FrameStepper(rt).Frames(15);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, kTol);

    s->set_mute(false);
    EXPECT_TRUE(audio->Audible(audio->FindVoice("music")));
    EXPECT_FLOAT_EQ(StateOf(s).volume, 0.7f);
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    auto mutes = audio->EventsOf(Kind::Mute);
    // Earlier mute events may exist, so only the last two are examined. The assert also guards the
    // index `size() - 2` from wrapping below zero.
    ASSERT_GE(mutes.size(), 2u);
    EXPECT_FLOAT_EQ(mutes[mutes.size() - 2].value, 1.0f);
    EXPECT_NEAR(mutes[mutes.size() - 2].time, 0.25, kTol);
    EXPECT_FLOAT_EQ(mutes.back().value, 0.0f);

    // A muted start is recorded as not heard.
    s->set_mute(true);
    s->Play();
    EXPECT_FALSE(audio->EventsOf(Kind::Play).back().audible);
}

TEST_F(AudioSourceStates, PauseHoldsThePositionStopRewindsAndPlayAfterPauseStartsOver) {
    AudioSource* s = Source("sfx", second);
    s->Play();
    FrameStepper(rt).Frames(12);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // The 30 paused frames add nothing: 12 frames before the pause give 0.2, and 6 after UnPause
    // bring it to 0.3.
    FrameStepper(rt).Frames(30);
    EXPECT_NEAR(s->time(), 0.2, kTol);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    FrameStepper(rt).Frames(6);
    EXPECT_NEAR(s->time(), 0.3, kTol);

    // Play on a paused source is a restart, not a resume: the position goes to 0 where UnPause
    // would have carried on from 0.3.
    s->Pause();
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.0, kTol);

    // Moves the position off 0, so that reading 0 after Stop proves a rewind. The one-shot is
    // there to show that Stop ends one-shots as well as the clip.
    FrameStepper(rt).Frames(6);
    s->PlayOneShot(half, 1.0f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.0, kTol);
    EXPECT_EQ(StateOf(s).oneShots, 0);
    // UnPause of a stopped source does not bring it back.
    s->UnPause();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceStates, GlobalPauseFreezesEverySourceWithoutStoppingIt) {
    AudioSource* a = Source("a", second);
    AudioSource* b = Source("b", half);
    b->set_loop(true);
    a->Play();
    b->Play();
    FrameStepper(rt).Frames(12);

    AudioListener::set_pause(true);
    FrameStepper(rt).Frames(120);  // long past the end of both clips
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_NEAR(a->time(), 0.2, kTol);
    EXPECT_NEAR(b->time(), 0.2, kTol);
    EXPECT_FALSE(audio->Audible(audio->FindVoice("a")));
    // Had time counted, `a` would have ended 0.8 s into the pause; `b` loops and records no end in
    // either case.
    EXPECT_TRUE(audio->EventsOf(Kind::End).empty());

    // A start under the pause waits at the beginning and is not heard.
    AudioSource* c = Source("c", half);
    c->Play();
    EXPECT_FALSE(audio->EventsOf(Kind::Play).back().audible);
    FrameStepper(rt).Frames(6);
    EXPECT_NEAR(c->time(), 0.0, kTol);

    AudioListener::set_pause(false);
    FrameStepper(rt).Frames(6);
    EXPECT_NEAR(a->time(), 0.3, kTol);
    EXPECT_NEAR(c->time(), 0.1, kTol);
    EXPECT_TRUE(audio->Audible(audio->FindVoice("a")));
    // At this point `a` is at 0.3 and `c` at 0.1, and 45 frames add 0.75. The half-second `c` runs
    // out after 0.4 s and `a` after 0.7 s, which is why the first end belongs to `c`.
    FrameStepper(rt).Frames(45);  // a reaches its end 1 s of unpaused time after it started
    EXPECT_FALSE(a->isPlaying());
    auto ends = audio->EventsOf(Kind::End);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.front().source, "c");
    auto pauses = audio->EventsOf(Kind::GlobalPause);
    ASSERT_EQ(pauses.size(), 3u);  // the install, on and off
    EXPECT_NEAR(pauses[1].time, 0.2, kTol);
    // The event clock runs on through the pause: 0.2 plus the 126 paused frames (2.1 s) is 2.3.
    EXPECT_NEAR(pauses[2].time, 2.3, kTol);
}

TEST_F(AudioSourceStates, GlobalVolumeIsClampedRecordedAndHandedToANewBackend) {
    AudioSource* s = Source("music", second);
    s->Play();
    AudioListener::set_volume(0.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(audio->Audible(audio->FindVoice("music")));
    AudioListener::set_volume(2.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    {
        LogCapture log;
        // A value that is not a number is refused with one error instead of being clamped. The old
        // volume stays and no event is recorded, so the count below remains three.
        AudioListener::set_volume(std::nanf(""));
        EXPECT_EQ(log.Count(engine::Debug::Level::Error), 1);
    }
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    auto volumes = audio->EventsOf(Kind::ListenerVolume);
    ASSERT_EQ(volumes.size(), 3u);  // the install, 0 and 1
    EXPECT_FLOAT_EQ(volumes[1].value, 0.0f);
    EXPECT_FLOAT_EQ(volumes[2].value, 1.0f);

    // A backend installed later gets the listener as it is; the source makes itself a new voice.
    AudioListener::set_volume(0.3f);
    AudioListener::set_pause(true);
    auto fresh = std::make_unique<HeadlessAudio>();
    HeadlessAudio* next = fresh.get();
    engine::AudioBackend::Install(std::move(fresh));
    audio = nullptr;
    EXPECT_FLOAT_EQ(next->listenerVolume(), 0.3f);
    EXPECT_TRUE(next->globalPause());
    // Playback does not move over to the new backend; the source has to be played again. It then
    // counts as playing even though the global pause is on.
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(next->State(next->FindVoice("music")).clip, "second");
}

TEST_F(AudioSourceStates, OneShotsOverlapFollowTheSourceAndEndOnTheirOwn) {
    // With no clip of its own, the source's isPlaying depends on its one-shots alone.
    AudioSource* s = Source("shared", nullptr);
    s->set_volume(0.5f);
    s->PlayOneShot(half, 0.8f);
    FrameStepper(rt).Frames(10);
    s->PlayOneShot(half, 1.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(StateOf(s).oneShots, 2);
    // 35 frames have passed, 0.583 s: the first shot is over, while the second, begun at frame 10,
    // lasts until frame 40. The 10 frames that follow go past that too.
    FrameStepper(rt).Frames(25);  // the first ends at 0.5 s
    EXPECT_EQ(StateOf(s).oneShots, 1);
    EXPECT_TRUE(s->isPlaying());
    FrameStepper(rt).Frames(10);
    EXPECT_FALSE(s->isPlaying());

    auto shots = audio->EventsOf(Kind::OneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "half");
    // The event holds the shot's own scale, not its product with the source's volume, which would
    // be 0.4.
    EXPECT_FLOAT_EQ(shots[0].value, 0.8f);
    EXPECT_TRUE(shots[0].audible);
    auto ends = audio->EventsOf(Kind::OneShotEnd);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0].time, 0.5, kTol);
    EXPECT_NEAR(ends[1].time, 0.5 + 10.0 / 60.0, kTol);

    // One-shots take the source's pitch and mute.
    s->set_pitch(2.0f);
    s->set_mute(true);
    s->PlayOneShot(half);
    EXPECT_FALSE(audio->EventsOf(Kind::OneShot).back().audible);
    // At pitch 2 the half-second clip is done after 15 frames; at pitch 1 it would still be
    // playing here.
    FrameStepper(rt).Frames(16);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceStates, PlayOnAwakeStartsWithTheSceneAndDisablingStops) {
    AudioSource* music = nullptr;
    AudioSource* quiet = nullptr;
    // The scene function only runs inside LoadSceneNow; until then both pointers are null, hence
    // the assert after the load.
    rt.RegisterScene("menu", [&] {
        music = GameObject::Create("music")->AddComponent<AudioSource>();
        music->set_clip(second);
        music->set_loop(true);
        quiet = GameObject::Create("quiet")->AddComponent<AudioSource>();
        quiet->set_clip(second);
        quiet->set_playOnAwake(false);
    });
    ASSERT_TRUE(rt.LoadSceneNow("menu"));
    ASSERT_TRUE(music && quiet);
    // Nothing called Play: `music` leaves playOnAwake at its default, and only `quiet` turns it
    // off.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    FrameStepper(rt).Frames(30);
    EXPECT_NEAR(music->time(), 0.5, kTol);

    music->gameObject()->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    // Activating the object again counts as a new start, so the clip begins at 0 and does not go
    // on from 0.5.
    music->gameObject()->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.0, kTol);
}

TEST_F(AudioSourceStates, SceneLoadSilencesTheOldSceneButNotKeptObjects) {
    AudioSource* kept = nullptr;
    rt.RegisterScene("menu", [&] {
        kept = GameObject::Create("registry")->AddComponent<AudioSource>();
        kept->set_clip(second);
        kept->set_loop(true);
        engine::DontDestroyOnLoad(kept->gameObject());
        GameObject::Create("hover")->AddComponent<AudioSource>()->set_clip(second);
    });
    rt.RegisterScene("Game", [] {});
    ASSERT_TRUE(rt.LoadSceneNow("menu"));
    FrameStepper(rt).Frames(30);
    // FindVoice gives 0 for an unknown name, so without this check the one after the load could
    // pass for a voice that never existed.
    ASSERT_NE(audio->FindVoice("hover"), 0u);
    engine::SceneManager::LoadScene("Game");
    // The load is carried out by the frame loop, not by the call. The kept source plays through it
    // without a gap: 30 + 2 frames make 32 / 60.
    FrameStepper(rt).Frames(2);
    EXPECT_EQ(audio->FindVoice("hover"), 0u);  // its voice went with its object
    EXPECT_TRUE(kept->isPlaying());
    EXPECT_NEAR(kept->time(), 32.0 / 60.0, kTol);
    for (const auto& e : audio->EventsOf(Kind::Stop))
        EXPECT_EQ(e.source, "hover");
}

TEST_F(AudioSourceStates, SourcesThatCannotPlayStaySilentAndSay) {
    // No clip: nothing plays, nothing breaks.
    AudioSource* empty = Source("empty", nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    // The attempt is still recorded as a Play event, marked as not heard.
    EXPECT_FALSE(audio->EventsOf(Kind::Play).back().audible);

    // On an inactive object (or a disabled source): refused with one warning.
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* s = hidden->AddComponent<AudioSource>();
    s->set_clip(second);
    {
        LogCapture log;
        s->Play();
        s->PlayOneShot(half);
        // One warning for Play and one for PlayOneShot; neither creates a voice.
        EXPECT_EQ(log.Count(engine::Debug::Level::Warning), 2);
    }
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->FindVoice("hidden"), 0u);

    // Out-of-range settings are clamped, non-numbers refused.
    AudioSource* odd = Source("odd", second);
    odd->set_volume(3.0f);
    odd->set_pitch(-1.0f);
    EXPECT_FLOAT_EQ(odd->volume(), 1.0f);
    EXPECT_FLOAT_EQ(odd->pitch(), 0.0f);
    {
        LogCapture log;
        odd->set_volume(std::nanf(""));
        odd->set_pitch(INFINITY);
        EXPECT_EQ(log.Count(engine::Debug::Level::Error), 2);
    }
    EXPECT_FLOAT_EQ(odd->volume(), 1.0f);

    // Without any backend a source is silent and never playing.
    engine::AudioBackend::Install(nullptr);
    audio = nullptr;
    odd->Play();
    EXPECT_FALSE(odd->isPlaying());
    EXPECT_FLOAT_EQ(odd->time(), 0.0f);
}

TEST_F(AudioSourceStates, CopiesTakeTheSettingsButNotThePlaybackAndDestroyFreesTheVoice) {
    AudioSource* s = Source("template", second);
    s->set_volume(0.4f);
    s->set_loop(true);
    // Keeps the copy from starting by itself, so a silent copy shows that the running playback was
    // not copied.
    s->set_playOnAwake(false);
    s->Play();
    FrameStepper(rt).Frames(6);
    GameObject* copy = engine::Instantiate(*s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(c->volume(), 0.4f);
    EXPECT_TRUE(c->loop());
    EXPECT_EQ(c->clip(), second);

    // Counted after the copy was made, so the drop of exactly one is the template's voice alone.
    // Destroy takes effect in the frame loop, hence the single frame before the count.
    std::size_t voices = audio->voiceCount();
    engine::Destroy(s->gameObject());
    FrameStepper(rt).Frames(1);
    EXPECT_EQ(audio->voiceCount(), voices - 1);
    EXPECT_EQ(audio->EventsOf(Kind::DestroyVoice).size(), 1u);
}

}  // namespace
