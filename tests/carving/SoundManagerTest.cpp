// The chisel sounds: the cutting loop per chisel, the haptic pacing every 0.2 s of game time (and
// what happens when cuts stop and start again quickly), the switches, scene loads and replaced copies.

#include "CarvingFixture.h"
#include "engine/SceneManager.h"

namespace {

using carving_testing::CarvingTest;
using engine::services::Haptics;

class ChiselSounds : public CarvingTest {
protected:
    // Frames of 1/60 s, as the game runs them; impacts are counted frame by frame.
    static constexpr double kFrame = 1.0 / 60.0;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Step({}, kFrame);
    }
};

TEST_F(ChiselSounds, CutPlaysTheChiselsClipAndStopEndsIt) {
    MakeRegistry(true);
    audio::SoundManager* s = MakeSounds(3);
    s->playKnifeSounds(2);
    EXPECT_TRUE(s->startingKnifeSounds);
    EXPECT_EQ(PlayedClips(s->knifeSounds.get()), std::vector<std::string>{"cut2"});
    EXPECT_EQ(impacts(), 1) << "the first impact comes inside the call";
    Frames(30);
    EXPECT_TRUE(s->knifeSounds->isPlaying());
    s->stopKnifeSounds();
    EXPECT_FALSE(s->startingKnifeSounds);
    EXPECT_FALSE(s->knifeSounds->isPlaying());
    const int atStop = impacts();
    Frames(60);
    EXPECT_EQ(impacts(), atStop) << "the pacing ends with the cut";
}

TEST_F(ChiselSounds, CutShorterThanAPulseGivesExactlyOneImpact) {
    MakeRegistry(true);
    audio::SoundManager* s = MakeSounds();
    s->playKnifeSounds(0);
    Frames(9);  // 0.15 s
    s->stopKnifeSounds();
    Frames(120);
    EXPECT_EQ(impacts(), 1);
}

TEST_F(ChiselSounds, PulsesComeEveryFifthOfASecondWhileTheCutLasts) {
    MakeRegistry(true);
    audio::SoundManager* s = MakeSounds();
    std::vector<int> at;  // frames with an impact
    s->playKnifeSounds(0);
    at.push_back(0);
    for (int f = 1; f <= 60; ++f) {
        const int before = impacts();
        Frames(1);
        if (impacts() != before)
            at.push_back(f);
    }
    s->stopKnifeSounds();
    ASSERT_GE(at.size(), 4u);
    for (std::size_t i = 1; i < at.size(); ++i) {
        // A wait of 0.2 s ends in the first frame at or past it: 12 or 13 frames of 1/60 s.
        EXPECT_GE(at[i] - at[i - 1], 12) << i;
        EXPECT_LE(at[i] - at[i - 1], 13) << i;
    }
}

TEST_F(ChiselSounds, StopAndRestartWithinAPulseLeavesTwoRoutinesPulsing) {
    MakeRegistry(true);
    audio::SoundManager* s = MakeSounds();

    // The same one-second window once with one cut and once with a stop and a restart after 0.1 s.
    s->playKnifeSounds(0);
    Frames(60);
    s->stopKnifeSounds();
    Frames(60);
    const int single = impacts();

    const int before = impacts();
    s->playKnifeSounds(0);
    Frames(6);
    s->stopKnifeSounds();
    Frames(3);  // restarted 0.15 s after the first start, before the first routine's wake-up
    s->playKnifeSounds(0);
    std::vector<int> perFrame;
    for (int f = 0; f < 51; ++f) {
        const int b = impacts();
        Frames(1);
        perFrame.push_back(impacts() - b);
    }
    s->stopKnifeSounds();
    Frames(60);
    const int twin = impacts() - before;

    // Both routines pulse until the next stop: about twice as many impacts, never two in one frame
    // (their wake-ups are 0.15 s apart).
    EXPECT_GE(twin, 2 * single - 2);
    EXPECT_LE(twin, 2 * single);
    for (int n : perFrame)
        EXPECT_LE(n, 1);
    EXPECT_EQ(impacts() - before, twin) << "both routines end at the stop";
}

TEST_F(ChiselSounds, SoundSwitchOffKeepsThePulsesAndPlaysNothing) {
    MakeRegistry(false);
    audio::SoundManager* s = MakeSounds();
    s->knifeSounds->set_clip(Clip("before"));
    s->playKnifeSounds(1);
    EXPECT_TRUE(s->startingKnifeSounds);
    Frames(30);
    EXPECT_EQ(impacts(), 3);
    EXPECT_EQ(s->knifeSounds->clip()->name(), "before") << "the clip stays as it was";
    EXPECT_TRUE(PlayedClips(s->knifeSounds.get()).empty());

    s->playCuteSounds();
    EXPECT_EQ(vibrations(), 1);
    EXPECT_EQ(CountOn(Kind::Play, s->cuteSounds.get()), 0);
    s->stopKnifeSounds();
}

TEST_F(ChiselSounds, HapticsSwitchOffLeavesTheSoundsAsTheyAre) {
    MakeRegistry(true);
    audio::SoundManager* s = MakeSounds();
    Haptics::SetEnabled(false);
    s->playKnifeSounds(0);
    Frames(30);
    s->playCuteSounds();
    EXPECT_EQ(impacts(), 0);
    EXPECT_EQ(vibrations(), 0);
    EXPECT_EQ(PlayedClips(s->knifeSounds.get()), std::vector<std::string>{"cut0"});
    EXPECT_EQ(PlayedClips(s->cuteSounds.get()), std::vector<std::string>{"crack"});
    s->stopKnifeSounds();
}

TEST_F(ChiselSounds, StopWithoutACutAndAChiselWithoutAClipAreHarmless) {
    MakeRegistry(true);
    audio::SoundManager* s = MakeSounds(2);
    s->stopKnifeSounds();
    EXPECT_FALSE(s->startingKnifeSounds);

    s->playKnifeSounds(7);  // past the clip list: pulses, no sound
    EXPECT_TRUE(s->startingKnifeSounds);
    EXPECT_EQ(impacts(), 1);
    EXPECT_TRUE(PlayedClips(s->knifeSounds.get()).empty());
    s->playKnifeSounds(-1);
    EXPECT_TRUE(PlayedClips(s->knifeSounds.get()).empty());
    s->stopKnifeSounds();
}

TEST_F(ChiselSounds, SceneLoadEndsThePulsesButNotTheLoop) {
    engine::SceneManager::Register("next", [] {});
    MakeRegistry(true);
    audio::SoundManager* s = MakeSounds();
    s->playKnifeSounds(0);
    Frames(3);
    engine::SceneManager::LoadScene("next");
    Frames(1);
    const int afterLoad = impacts();
    Frames(60);
    EXPECT_LE(impacts() - afterLoad, 1) << "at most the wake-up already due";
    ASSERT_TRUE(audio::SoundManager::Instance);
    EXPECT_FALSE(s->startingKnifeSounds);
    EXPECT_TRUE(s->knifeSounds->isPlaying()) << "the loop plays on until its source is stopped";
}

TEST_F(ChiselSounds, NewerCopyReplacesTheOlderOne) {
    MakeRegistry(true);
    audio::SoundManager* first = MakeSounds(3, "First");
    first->playKnifeSounds(0);
    engine::Ref<engine::GameObject> firstObject(first->gameObject());
    audio::SoundManager* second = MakeSounds(3, "Second");
    EXPECT_EQ(audio::SoundManager::Instance.get(), second);
    Frames(1);
    EXPECT_FALSE(firstObject) << "the older copy's object is destroyed";
    audio::SoundManager::Instance->playKnifeSounds(1);
    EXPECT_EQ(PlayedClips(second->knifeSounds.get()), std::vector<std::string>{"cut1"});
    second->stopKnifeSounds();
}

}  // namespace
