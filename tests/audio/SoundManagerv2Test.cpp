// The sound registry: first start, switch gating, sticky volume and pitch, muted music that runs on,
// the all-audio switch and the ad pause, duplicate names, and the newest registry winning.
#include "AudioFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

using namespace audio_testing;
using audio::SoundListFile;
using audio::SoundManagerv2;
using engine::AudioListener;
using engine::PlayerPrefs;

namespace {

class SoundRegistry : public AudioTest {
protected:
    // Short sounds "click" (0.2 s) and "OMG" (2.6 s), a second "click" entry that must never be
    // reached; music "main" (looping, plays on creation) and "intro" (10 s, started by name only).
    SoundListFile::Contents Standard() {
        SoundListFile::Contents c;
        // The repeated entries use clips with their own names. Events are looked up by clip name,
        // so the tests can tell which of the two entries was played.
        c.sounds = {Entry("click", Clip("click", 0.2)), Entry("OMG", Clip("OMG", 2.6)),
                    Entry("click", Clip("click-shadow", 0.2))};
        c.music = {Entry("main", Clip("main", 48.0), true, true), Entry("intro", Clip("intro", 10.0)),
                   Entry("main", Clip("main-shadow", 48.0), true, false)};
        c.otherSceneMusicLevel = 0.35f;
        return c;
    }
    // The stored switches are read while the registry is created, so a test that wants other
    // values has to write them before this call.
    SoundManagerv2* Make() { return SoundListFile::CreateRegistry("Sounds", Standard()); }
};

TEST_F(SoundRegistry, FirstStartWritesBothSwitchesOnAndStartsThePlayOnCreationMusic) {
    SoundManagerv2* r = Make();
    // The default of -1 separates a value that was really written from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("soundOpen", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("musicOpen", -1), 1);
    EXPECT_TRUE(r->soundOpen && r->musicOpen);
    EXPECT_EQ(SoundManagerv2::Instance.get(), r);
    ASSERT_EQ(Count(Kind::Play, "main"), 1) << audio->Transcript();
    // The play is recorded as audible, meaning that the track was neither muted nor paused when it
    // started.
    EXPECT_TRUE(Events(Kind::Play, "main")[0].audible);
    EXPECT_EQ(Count(Kind::Play, "intro"), 0);
    EXPECT_EQ(CountAll(Kind::GlobalPause), 0);  // creation leaves the global pause alone
    Run(1.0);
    EXPECT_TRUE(Voice("main").loop);
    EXPECT_NEAR(Voice("main").time, 1.0, 0.02);
}

TEST_F(SoundRegistry, StoredSwitchValuesOtherThanOneReadAsOffAndStayStored) {
    // Only 1 counts as on. The raw 2 stays in soundOpenInt and in the store, so merely starting up
    // does not rewrite the player's value.
    PlayerPrefs::SetInt("soundOpen", 2);
    PlayerPrefs::SetInt("musicOpen", 0);
    SoundManagerv2* r = Make();
    EXPECT_FALSE(r->soundOpen);
    EXPECT_FALSE(r->musicOpen);
    EXPECT_EQ(r->soundOpenInt, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("soundOpen"), 2);
    EXPECT_EQ(Count(Kind::Play, "main"), 0);
    // With both switches off, neither a sound nor a track started by name gets as far as a play
    // call.
    r->playClip("click");
    r->playMusic("intro");
    EXPECT_EQ(CountAll(Kind::Play), 0);
}

TEST_F(SoundRegistry, VolumeAndPitchStickToTheEntryAndAPlayingSoundIsNotRestarted) {
    SoundManagerv2* r = Make();
    r->playClip("OMG", 0.6f);
    Run(1.0);
    r->playClip("OMG", 0.3f, 1.5f);  // still playing: no restart, new settings at once
    EXPECT_EQ(Count(Kind::Play, "OMG"), 1);
    EXPECT_FLOAT_EQ(Voice("OMG").volume, 0.3f);
    EXPECT_FLOAT_EQ(Voice("OMG").pitch, 1.5f);
    // The clip had 1.6 s left at the second call. At pitch 1.5 that takes about 1.07 s, so 2 s are
    // enough to reach the end.
    Run(2.0);  // ends
    EXPECT_FALSE(Voice("OMG").clipPlaying);
    // A call without volume and pitch uses what the entry was last given, here 0.3 and 1.5, and
    // not the defaults of 1.
    r->playClip("OMG");
    ASSERT_EQ(Count(Kind::Play, "OMG"), 2);
    EXPECT_FLOAT_EQ(Voice("OMG").volume, 0.3f);
    EXPECT_FLOAT_EQ(Voice("OMG").pitch, 1.5f);
    // The sound started above is still playing, so these two calls restart nothing. The first
    // changes the volume, the second leaves it alone.
    r->playClip("OMG", 0.6f);
    r->playClip("OMG");
    EXPECT_EQ(Count(Kind::Play, "OMG"), 2);
    EXPECT_FLOAT_EQ(Voice("OMG").volume, 0.6f);
}

TEST_F(SoundRegistry, SoundSwitchOffSilencesNewSoundsOnlyAndIsStored) {
    SoundManagerv2* r = Make();
    r->playClip("OMG");
    r->soundEvent(false);
    EXPECT_EQ(PlayerPrefs::GetInt("soundOpen"), 0);
    r->playClip("click", 0.2f);
    // The overload that takes a clip instead of a name must obey the switch too, although it plays
    // through another source.
    r->playClip(Clip("once", 0.5), 1.0f);
    Run(0.5);
    EXPECT_EQ(Count(Kind::Play, "click"), 0);
    EXPECT_EQ(Count(Kind::OneShot, "once"), 0);
    // Half a second into a 2.6 s sound, so it would still be running unless the switch had stopped
    // it.
    EXPECT_TRUE(Voice("OMG").clipPlaying);  // what was playing goes on to its end
    EXPECT_TRUE(r->musicOpen);
}

TEST_F(SoundRegistry, MusicOffKeepsTracksRunningMutedAndOnBringsThemBack) {
    SoundManagerv2* r = Make();
    Run(2.0);
    r->musicEvent(false);
    EXPECT_EQ(PlayerPrefs::GetInt("musicOpen"), 0);
    EXPECT_TRUE(Voice("main").mute);
    EXPECT_TRUE(Voice("main").clipPlaying);
    Run(3.0);
    r->musicEvent(true);
    EXPECT_FALSE(Voice("main").mute);
    EXPECT_EQ(Count(Kind::Play, "main"), 1);  // not restarted
    // 2 s before the switch plus 3 s while muted: the position moved on during the silence. A
    // pause would have given 2.
    EXPECT_NEAR(Voice("main").time, 5.0, 0.05);
    EXPECT_EQ(Count(Kind::Play, "intro"), 0);  // a stopped track without play on creation stays stopped

    // A stopped play-on-creation track starts from the beginning when music comes back on.
    r->stopMusic("main");
    // The track has to be stopped first, since one that is merely muted would resume and not start
    // again.
    r->musicEvent(false);
    r->musicEvent(true);
    EXPECT_EQ(Count(Kind::Play, "main"), 2);
    // No frame has run since the restart, so the position is exactly at the start.
    EXPECT_NEAR(Voice("main").time, 0.0, 1e-9);
}

TEST_F(SoundRegistry, PlayMusicWithMusicOffDoesNothingButStopMusicStillMutesAndStops) {
    SoundManagerv2* r = Make();
    r->musicEvent(false);
    // Clears the events of the creation and of the switch, so that an empty list proves the two
    // calls below did nothing.
    audio->ClearEvents();
    r->playMusic("intro", 0.2f);
    r->playMusic("intro");
    EXPECT_TRUE(audio->events().empty()) << audio->Transcript();
    // Index 1 is "intro". Its volume is still the initial 1, so the 0.2 was not remembered for
    // later either.
    EXPECT_FLOAT_EQ(r->musicList[1].audio->volume(), 1.0f);  // not even the volume
    // Stopping is not held back by the switch. A track that runs on muted can therefore still be
    // ended.
    r->stopMusic("main");
    EXPECT_EQ(Count(Kind::Stop, "main"), 1);
    EXPECT_FALSE(Voice("main").clipPlaying);
}

TEST_F(SoundRegistry, StopMusicThenPlayMusicRestartsFromTheBeginningUnmuted) {
    SoundManagerv2* r = Make();
    Run(3.0);
    r->stopMusic("main");
    // Stopping leaves the source muted, so playMusic has to lift the mute before it starts the
    // track, or the restart would be silent.
    EXPECT_TRUE(Voice("main").mute);
    Run(1.0);
    r->playMusic("main", r->otherSceneMusicLevel);
    EXPECT_EQ(Count(Kind::Play, "main"), 2);
    EXPECT_FALSE(Voice("main").mute);
    EXPECT_FLOAT_EQ(Voice("main").volume, 0.35f);
    EXPECT_TRUE(Events(Kind::Play, "main").back().audible);
    Run(1.0);
    // About 1 s and not 4 s: the 3 s played before the stop are not carried over.
    EXPECT_NEAR(Voice("main").time, 1.0, 0.02);
    r->playMusic("main", 0.8f);  // playing: only the volume changes
    EXPECT_EQ(Count(Kind::Play, "main"), 2);
    EXPECT_FLOAT_EQ(Voice("main").volume, 0.8f);
}

TEST_F(SoundRegistry, MuteTheMusicsTouchesOnlyPlayingTracksAndNothingWhileMusicIsOff) {
    SoundManagerv2* r = Make();
    r->MuteTheMusics(true);
    EXPECT_TRUE(Voice("main").mute);
    // Muting a stopped track would leave it silent when it is started later, so only playing ones
    // are touched.
    EXPECT_FALSE(r->musicList[1].audio->mute());  // "intro" is not playing
    r->MuteTheMusics(false);
    EXPECT_FALSE(Voice("main").mute);
    r->musicEvent(false);
    // With music off this request to unmute is ignored. Otherwise it would make the track audible
    // against the player's setting.
    r->MuteTheMusics(false);
    EXPECT_TRUE(Voice("main").mute);
}

TEST_F(SoundRegistry, AllAudioOffThenSoundOnStaysSilentUntilAllAudioOn) {
    SoundManagerv2* r = Make();
    // Three things go silent together: the listener is paused, its volume becomes 0 and the
    // playing music is muted. The sound switch alone undoes none of them.
    r->allAudioEvent(false);
    EXPECT_EQ(PlayerPrefs::GetInt("soundOpen"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("musicOpen"), 0);
    EXPECT_TRUE(audio->globalPause());
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);
    EXPECT_TRUE(Voice("main").mute);

    r->soundEvent(true);
    r->playClip("click");
    // The sound switch is on again, so the play call goes through to the backend, yet the listener
    // keeps it from being heard.
    ASSERT_EQ(Count(Kind::Play, "click"), 1);
    EXPECT_FALSE(Events(Kind::Play, "click")[0].audible);  // paused and at zero volume
    EXPECT_TRUE(audio->globalPause());

    r->allAudioEvent(true);
    EXPECT_FALSE(audio->globalPause());
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
    EXPECT_FALSE(Voice("main").mute);
    // The voice is found by its path, the registry's object name followed by the entry's name.
    EXPECT_TRUE(audio->Audible(audio->FindVoice("Sounds/main")));
}

TEST_F(SoundRegistry, AdsSoundControlPausesOnlyWhileASwitchIsOn) {
    SoundManagerv2* r = Make();
    r->soundEvent(false);
    r->musicEvent(false);
    // Only events caused by the ad call itself may count below.
    audio->ClearEvents();
    r->adsSoundControl(true);
    EXPECT_EQ(CountAll(Kind::GlobalPause) + CountAll(Kind::ListenerVolume), 0);
    EXPECT_FALSE(AudioListener::pause());

    // One switch is enough for the ad pause to work; sound stays off here.
    r->musicEvent(true);
    r->adsSoundControl(true);
    EXPECT_TRUE(audio->globalPause());
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);
    // Ends the ad pause by lifting both the pause and the zero volume.
    r->adsSoundControl(false);
    EXPECT_FALSE(audio->globalPause());
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
}

TEST_F(SoundRegistry, OnlyTheFirstEntryOfANameIsReachedAndUnknownNamesAreIgnoredSilently) {
    SoundManagerv2* r = Make();
    log.Clear();
    // Removes the play that creation made for "main", so that the stop and play below are counted
    // as exactly one each.
    audio->ClearEvents();
    r->playClip("click");
    r->stopMusic("main");
    r->playMusic("main");
    // Unknown names are tried through each call that takes a name. None may add a log line, play
    // something or fail.
    r->playClip("nothing");
    r->playClip("nothing", 0.5f, 2.0f);
    r->playMusic("nothing", 0.5f);
    r->stopMusic("nothing");
    EXPECT_EQ(Count(Kind::Play, "click"), 1);
    EXPECT_EQ(Count(Kind::Play, "click-shadow"), 0);
    EXPECT_EQ(Count(Kind::Play, "main"), 1);
    EXPECT_EQ(Count(Kind::Stop, "main"), 1);
    EXPECT_EQ(Count(Kind::Play, "main-shadow") + Count(Kind::Stop, "main-shadow"), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(SoundRegistry, ClipsPlayedByReferenceOverlapOnTheSharedSource) {
    SoundManagerv2* r = Make();
    auto tick = Clip("tick", 0.5);
    // The first one-shot lasts 0.5 s and the second starts 0.1 s later, so both must be running at
    // once. A named entry would refuse to restart here.
    r->playClip(tick, 0.4f);
    Run(0.1);
    r->playClip(tick, 0.4f);
    EXPECT_EQ(Count(Kind::OneShot, "tick"), 2);
    EXPECT_EQ(Voice("").oneShots, 2);  // both still running on the clip-less shared source
    EXPECT_FLOAT_EQ(r->otherClipSource->volume(), 0.4f);
    // No clip: nothing plays, silently, but the shared source still takes the volume.
    r->playClip(std::shared_ptr<engine::AudioClip>(), 0.7f);
    EXPECT_EQ(Count(Kind::OneShot, "tick"), 2);
    // The volume is set before the clip is looked at, so it changes even when there is nothing to
    // play.
    EXPECT_FLOAT_EQ(r->otherClipSource->volume(), 0.7f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SoundRegistry, TheNewestRegistryWinsAndASceneLoadDoesNotInterruptMusic) {
    // Two scenes that create nothing, so the only object that could keep the music going across
    // the load is the registry itself.
    engine::SceneManager::Register("A", [] {});
    engine::SceneManager::Register("B", [] {});
    rt.LoadSceneNow("A");
    SoundManagerv2* first = Make();
    Run(1.0);
    // The load is carried out during the following frames, so the checks come after Run.
    engine::SceneManager::LoadScene("B");
    Run(1.0);
    ASSERT_EQ(SoundManagerv2::Instance.get(), first);
    EXPECT_EQ(Count(Kind::Play, "main"), 1);
    EXPECT_TRUE(Voice("main").clipPlaying);
    // 1 s in the first scene and 1 s in the second add up, which shows that the track was not
    // started again.
    EXPECT_NEAR(Voice("main").time, 2.0, 0.05);

    // A Ref turns false once its object is destroyed, while the raw pointer would be left
    // dangling.
    engine::Ref<SoundManagerv2> old(first);
    // Instance changes at once, but the older registry is only removed by the next frame, which is
    // why a frame runs before the Ref is checked.
    SoundManagerv2* second = Make();
    EXPECT_EQ(SoundManagerv2::Instance.get(), second);
    rt.Frame(kFrame);
    EXPECT_FALSE(old);  // destroyed with its sources
    EXPECT_EQ(Count(Kind::Play, "main"), 2);
    EXPECT_EQ(CountAll(Kind::DestroyVoice), 1);  // the old "main" voice (the only one it had made)
    // The new registry's track has played a single frame. It starts from its own beginning and
    // does not take over the old position.
    EXPECT_NEAR(Voice("main").time, kFrame, 1e-6);
}

}  // namespace
