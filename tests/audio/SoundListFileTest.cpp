// The registry's content file: the shipped list, damaged files and entries, missing clips.
#include <set>

#include "AudioFixture.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "support/LenientFaults.h"

using namespace audio_testing;
using audio::SoundListFile;

namespace {

// Runs the sound list reader on the shipped content file and on JSON written in the tests, with
// both the build's and the source tree's asset folders as content roots. Parsed entries land in a
// Contents value, from which a registry can be created and played through the recording backend.
// The captured log is checked alongside the results, since a problem in the data is reported there
// while the readable entries are kept.
class SoundList : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        engine::Application::SetContentRoots(
            {std::string(TURNERY_BINARY_DIR) + "/assets", std::string(TURNERY_SOURCE_DIR) + "/assets"});
    }
};

TEST_F(SoundList, TheShippedListHasEveryNameTheGamePlaysWithItsClip) {
    SoundListFile::Contents c;
    ASSERT_TRUE(SoundListFile::Read(SoundListFile::kDefaultPath, c));
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.Texts().front();
    std::set<std::string> sounds, music;
    for (const auto& s : c.sounds) {
        sounds.insert(s.soundName);
        EXPECT_TRUE(s.clip) << s.soundName;
    }
    for (const auto& m : c.music) {
        music.insert(m.soundName);
        EXPECT_TRUE(m.clip) << m.soundName;
    }
    for (const char* name : {"hover", "click", "color", "magic", "OMG", "capture"})
        EXPECT_TRUE(sounds.count(name)) << name;
    EXPECT_TRUE(music.count("main"));
    EXPECT_GT(c.otherSceneMusicLevel, 0.0f);
    EXPECT_LE(c.otherSceneMusicLevel, 1.0f);
}

TEST_F(SoundList, AnEntryWhoseClipIsMissingKeepsASilentSourceAndOneLogLine) {
    SoundListFile::Contents c;
    // Only the second entry names a clip that cannot be found; it is kept with a null clip, so
    // both entries count and one line is logged.
    SoundListFile::Parse(R"({"sounds": [{"soundName": "click", "clip": "click"},
                                        {"soundName": "ghost", "clip": "no-such-clip"}]})",
                         "test.json", c);
    ASSERT_EQ(c.sounds.size(), 2u);
    EXPECT_EQ(log.size(), 1u);
    auto* r = SoundListFile::CreateRegistry("Sounds", c);
    // The registry keeps the order of the file, so index 1 is "ghost". It has a source, but one
    // without a clip.
    ASSERT_TRUE(r->soundList[1].audio);
    EXPECT_FALSE(r->soundList[1].audio->clip());
    r->playClip("ghost");  // silent, no crash
    r->playClip("click");
    EXPECT_EQ(Count(Kind::Play, "click"), 1);
    // Still the one line from parsing: playing the silent entry does not log again.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SoundList, DamagedFilesAndEntriesAreLoggedAndWhatCanBeReadIsKept) {
    test_support::LenientFaults lenient;
    struct Case {
        const char* text;
        std::size_t sounds, music;
        bool ok;
    };
    // Damage is contained at the smallest part that can be dropped. In the fourth case the entry
    // with the numeric name goes and "hover" stays, giving 1 sound, and the music entry 3 is
    // dropped, giving 0. In the fifth the bad level fails the parse, yet "main" is kept. Empty
    // lists are valid.
    const Case cases[] = {
        {"{ not json", 0, 0, false},
        {"[1, 2]", 0, 0, false},
        {R"({"sounds": {"soundName": "click"}})", 0, 0, false},
        {R"({"sounds": [{"soundName": 5}, {"soundName": "hover"}], "music": [3]})", 1, 0, false},
        {R"({"otherSceneMusicLevel": "loud", "music": [{"soundName": "main", "loop": true}]})", 0, 1, false},
        {R"({"sounds": [], "music": []})", 0, 0, true},
    };
    for (const Case& k : cases) {
        log.Clear();
        // New for each case, so entries kept from one text cannot add to the counts of the next.
        SoundListFile::Contents c;
        EXPECT_EQ(SoundListFile::Parse(k.text, "test.json", c), k.ok) << k.text;
        EXPECT_EQ(c.sounds.size(), k.sounds) << k.text;
        EXPECT_EQ(c.music.size(), k.music) << k.text;
        // The log and the return value must agree: a failed parse says why, and a good one says
        // nothing.
        EXPECT_EQ(log.empty(), k.ok) << k.text;
    }
    log.Clear();
    SoundListFile::Contents c;
    EXPECT_FALSE(SoundListFile::Read("audio/missing.json", c));
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
