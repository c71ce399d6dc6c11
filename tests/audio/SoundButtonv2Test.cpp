// The toggle buttons: the state they show at start, what a press changes and stores.
#include "AudioFixture.h"
#include "audio/SoundButtonv2.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace audio_testing;
using audio::SoundButtonv2;
using audio::SoundListFile;
using engine::PlayerPrefs;
using engine::services::Haptics;

namespace {

// Adds toggles on top of the audio fixture. The registry is made only by tests that ask for it,
// since a toggle must also cope without one.
class SoundToggle : public AudioTest {
protected:
    audio::SoundManagerv2* MakeRegistry() {
        SoundListFile::Contents c;
        c.sounds = {Entry("click", Clip("click", 0.2))};
        // The track loops and plays on creation, so its voice exists by the time a toggle is
        // pressed and its mute state can be checked.
        c.music = {Entry("main", Clip("main", 48.0), true, true)};
        return SoundListFile::CreateRegistry("Sounds", c);
    }
    // A toggle with a button and an image, started by one frame.
    SoundButtonv2* MakeToggle(SoundButtonv2::type kind) {
        // Overwrites img and button, so after a second call they belong to the newer toggle. A
        // test with two toggles has to press the first one before making the second.
        engine::GameObject* go = engine::GameObject::Create("Toggle");
        img = go->AddComponent<engine::Image>();
        button = go->AddComponent<engine::Button>();
        auto* t = go->AddComponent<SoundButtonv2>();
        t->btType = kind;
        t->soundImg = img;
        t->OnImg = on;
        t->OffImg = off;
        // The kind and the sprites are assigned after AddComponent, so they are in place only for
        // Start. This frame runs it, and the toggle then shows its state.
        rt.Frame(kFrame);
        return t;
    }

    // Two separate sprite objects with equal content. The tests compare pointers, so it is enough
    // that they are not the same object.
    std::shared_ptr<engine::Sprite> on = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    std::shared_ptr<engine::Sprite> off = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    engine::Image* img = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(SoundToggle, VibrationToggleWithoutAStoredKeyStartsOffAndAPressTurnsItOn) {
    SoundButtonv2* t = MakeToggle(SoundButtonv2::type::Vibrate);
    EXPECT_FALSE(t->open);
    EXPECT_EQ(img->overrideSprite, off);
    EXPECT_FALSE(PlayerPrefs::HasKey("hapticIsOn"));  // showing the state stores nothing
    EXPECT_TRUE(Haptics::enabled());                  // nor touches the plugin

    button->Press();
    EXPECT_TRUE(t->open);
    EXPECT_EQ(img->overrideSprite, on);
    EXPECT_EQ(PlayerPrefs::GetInt("hapticIsOn"), 1);
    EXPECT_TRUE(Haptics::enabled());
    // The second press writes 0 and also switches the plugin off, which the toggle did not do when
    // it merely displayed the off state.
    button->Press();
    EXPECT_EQ(PlayerPrefs::GetInt("hapticIsOn"), 0);
    EXPECT_FALSE(Haptics::enabled());
    // The counter is compared with its earlier value and not with 0, so impacts made before this
    // point do not matter.
    const int before = Haptics::Current().impacts();
    Haptics::ImpactMedium();
    EXPECT_EQ(Haptics::Current().impacts(), before);
}

TEST_F(SoundToggle, AllAudioToggleFollowsTheMusicSwitchAndDrivesBoth) {
    // The switches are stored with opposite values before the registry reads them. Showing "on"
    // then proves that the toggle looks at music and ignores sound.
    PlayerPrefs::SetInt("soundOpen", 0);
    PlayerPrefs::SetInt("musicOpen", 1);
    audio::SoundManagerv2* r = MakeRegistry();
    SoundButtonv2* t = MakeToggle(SoundButtonv2::type::AllSound);
    EXPECT_TRUE(t->open);
    EXPECT_EQ(img->overrideSprite, on);
    EXPECT_EQ(CountAll(Kind::GlobalPause), 0);

    // The toggle was on, so this press turns both switches off, including sound, which was off
    // already. The listener is paused and its volume set to 0 as well.
    button->Press();
    EXPECT_FALSE(r->soundOpen || r->musicOpen);
    EXPECT_EQ(PlayerPrefs::GetInt("soundOpen"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("musicOpen"), 0);
    EXPECT_TRUE(audio->globalPause());
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);

    t->clickTriggerEvent();  // the event-trigger path does the same as a press
    EXPECT_TRUE(r->soundOpen && r->musicOpen);
    EXPECT_FALSE(audio->globalPause());
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1.0f);
}

TEST_F(SoundToggle, SoundAndMusicTogglesChangeOnlyTheirOwnSwitch) {
    audio::SoundManagerv2* r = MakeRegistry();
    SoundButtonv2* sound = MakeToggle(SoundButtonv2::type::Sound);
    button->Press();
    EXPECT_FALSE(r->soundOpen);
    EXPECT_TRUE(r->musicOpen);
    EXPECT_EQ(PlayerPrefs::GetInt("soundOpen"), 0);
    // A single switch never goes through the global pause; only the all-audio path does. Music
    // therefore keeps playing unmuted here.
    EXPECT_EQ(CountAll(Kind::GlobalPause), 0);
    EXPECT_FALSE(Voice("main").mute);

    // From here on the button pressed is the music toggle's. The sound toggle keeps its own off
    // state, checked below.
    SoundButtonv2* music = MakeToggle(SoundButtonv2::type::Music);
    button->Press();
    EXPECT_FALSE(r->musicOpen);
    EXPECT_TRUE(Voice("main").mute);
    EXPECT_FALSE(sound->open);
    EXPECT_FALSE(music->open);
    EXPECT_FALSE(audio->globalPause());
}

TEST_F(SoundToggle, WithoutARegistryAToggleOnlyShowsItsStateAndSaysSo) {
    SoundButtonv2* t = MakeToggle(SoundButtonv2::type::Sound);
    EXPECT_EQ(img->overrideSprite, off);
    // Drops whatever the start without a registry may have logged, so the count below covers the
    // press alone.
    log.Clear();
    button->Press();  // no registry: no crash, one line
    // The press still flips the toggle's own state and picture, from off to on, though there is no
    // registry to pass the change to.
    EXPECT_TRUE(t->open);
    EXPECT_EQ(img->overrideSprite, on);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
