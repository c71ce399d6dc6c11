// The main menu: the vibration switch and its button colour, the panels, the privacy link, the rate
// dialog and the menu's own music level.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "audio/SoundButtonv2.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/RateDialog.h"
#include "engine/ui/Text.h"
#include "screens/menuController.h"
#include "support/LenientFaults.h"

namespace {

using engine::Color;
using engine::PlayerPrefs;
using screens_testing::ScreensTest;

// The button's colours for vibration on and off, compared exactly.
const Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

class Menu : public ScreensTest {
protected:
    // Both outside services are replaced: the opener only records the address and reports success,
    // so no browser starts, and the rate dialog is an object whose calls the test can count.
    void SetUp() override {
        ScreensTest::SetUp();
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine::services::RateDialog::Install(rate);
    }
    // The opener captures this fixture, so it has to be removed before the fixture is destroyed; a
    // later call would otherwise reach a dead object.
    void TearDown() override {
        engine::Application::SetUrlOpener(nullptr);
        engine::services::RateDialog::Install(nullptr);
        ScreensTest::TearDown();
    }
    // Builds the menu with its references filled in before the first Step, so the controller finds
    // them when it starts. The haptics button is a child of the settings panel and is hidden along
    // with it.
    screens::menuController* MakeMenu(std::string link = "https://example.org/privacy") {
        engine::GameObject* canvas = engine::UIFactory::CreateCanvas("Canvas");
        auto* menu = engine::GameObject::Create("Menu")->AddComponent<screens::menuController>();
        menu->settingPanel =
            engine::UIFactory::CreatePanel(canvas->transform(), "Settings", {400, 400})->gameObject();
        menu->privacyPolicyPanel =
            engine::UIFactory::CreatePanel(canvas->transform(), "Privacy", {400, 400})->gameObject();
        menu->hapticBt = engine::UIFactory::CreateButton(menu->settingPanel->transform(), "Haptic", "")
                             ->gameObject()
                             ->GetComponent<engine::Image>();
        menu->policyLink = std::move(link);
        return menu;
    }
    // The registry with the music "main" (its own level 0.6) and the carving screen's level 0.35.
    audio::SoundManagerv2* MakeMusicRegistry() {
        // The object is switched off while the component is added and filled, and switched on
        // last, so the registry wakes with its music list complete.
        engine::GameObject* go = engine::GameObject::Create("SoundManagerv2");
        go->SetActive(false);
        auto* r = go->AddComponent<audio::SoundManagerv2>();
        audio::soundClass main;
        main.soundName = "main";
        main.clip = Clip("main", 30.0);
        main.soundVolume = 0.6f;
        main.loop = true;
        r->musicList.push_back(main);
        r->otherSceneMusicLevel = 0.35f;
        go->SetActive(true);
        return r;
    }

    std::vector<std::string> opened;
    // Shared with the installed dialog, so the test can still read the counter after handing it
    // over.
    std::shared_ptr<engine::services::RateDialog> rate = std::make_shared<engine::services::RateDialog>();
};

TEST_F(Menu, FirstStartTurnsVibrationOnAndColoursTheButtonGreen) {
    auto* menu = MakeMenu();
    Step();
    // The fallback of -1 tells a missing key from a stored value: the first start must really
    // write the 1, not merely behave as if it were there.
    EXPECT_EQ(PlayerPrefs::GetInt("hapticIsOn", -1), 1);
    EXPECT_TRUE(menu->hapticIsOn);
    EXPECT_TRUE(engine::services::Haptics::enabled());
    EXPECT_EQ(menu->hapticBt->color, kGreen);
    // MakeMenu does not hide the panels, so it is the controller's own start that has to close
    // them.
    EXPECT_FALSE(menu->settingPanel->activeSelf());
    EXPECT_FALSE(menu->privacyPolicyPanel->activeSelf());
}

TEST_F(Menu, TheHapticsCaptionIsDarkOnTheGreenAndWhiteOnTheRed) {
    auto* menu = MakeMenu();
    // The caption is added as a child of the button before the first frame, so the first colouring
    // already has to include it.
    engine::Text* caption =
        engine::UIFactory::CreateText(menu->hapticBt->transform(), "Label", "Haptics", {200, 40});
    Step();
    EXPECT_EQ(menu->hapticBt->color, kGreen);
    EXPECT_EQ(caption->color, screens::menuController::kDarkCaption);
    menu->switchHaptic();
    EXPECT_EQ(menu->hapticBt->color, kRed);
    EXPECT_EQ(caption->color, Color::white());
}

TEST_F(Menu, TheHapticsButtonAndTheVibrationToggleBothShowWhatIsStored) {
    // A stored 0 must survive the start; only a missing key is turned into 1.
    PlayerPrefs::SetInt("hapticIsOn", 0);
    auto* menu = MakeMenu();
    // The vibration toggle on the same panel.
    engine::Button* toggleButton =
        engine::UIFactory::CreateButton(menu->settingPanel->transform(), "Vibrate", "");
    auto* toggle = toggleButton->gameObject()->AddComponent<audio::SoundButtonv2>();
    toggle->btType = audio::SoundButtonv2::type::Vibrate;
    Step();
    // The toggle sits on the settings panel, so it is first opened here and given a frame to read
    // the stored value.
    menu->switchSettingPanel();
    Step();
    EXPECT_FALSE(engine::services::Haptics::enabled());
    EXPECT_EQ(menu->hapticBt->color, kRed);
    EXPECT_FALSE(toggle->open);

    // Each control is used once in turn, and after a frame the other must agree. The stored key is
    // what they share, and the haptics service has to follow it as well.
    menu->switchHaptic();  // the button turns it on: the toggle shows it
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt("hapticIsOn"), 1);
    EXPECT_EQ(menu->hapticBt->color, kGreen);
    EXPECT_TRUE(toggle->open);

    toggle->clickTriggerEvent();  // the toggle turns it off: the button shows it
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt("hapticIsOn"), 0);
    EXPECT_FALSE(engine::services::Haptics::enabled());
    EXPECT_EQ(menu->hapticBt->color, kRed);
    EXPECT_FALSE(toggle->open);

    // Switched elsewhere while the panel is closed: both show it as the panel opens.
    menu->switchSettingPanel();
    // Written straight to the store, past both controls, so neither is told. No Step follows the
    // opening below, so the refresh has to happen within the switch itself.
    PlayerPrefs::SetInt("hapticIsOn", 1);
    menu->switchSettingPanel();
    ASSERT_TRUE(menu->settingPanel->activeSelf());
    EXPECT_EQ(menu->hapticBt->color, kGreen);
    EXPECT_TRUE(toggle->open);
}

TEST_F(Menu, PanelsToggleAndThePrivacyButtonOpensTheLinkEitherWay) {
    auto* menu = MakeMenu();
    Step();
    menu->switchSettingPanel();
    EXPECT_TRUE(menu->settingPanel->activeSelf());
    menu->switchSettingPanel();
    EXPECT_FALSE(menu->settingPanel->activeSelf());

    menu->clickPrivacyPolcyButton();
    EXPECT_TRUE(menu->privacyPolicyPanel->activeSelf());
    // Each press flips the panel and opens the link, so two presses leave the panel hidden and two
    // entries in the record.
    menu->clickPrivacyPolcyButton();  // shown: hidden again, and the link still opens
    EXPECT_FALSE(menu->privacyPolicyPanel->activeSelf());
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/privacy", "https://example.org/privacy"}));

    menu->selectRateBox();
    EXPECT_EQ(rate->forceShows(), 1);
}

TEST_F(Menu, AnEmptyPrivacyLinkIsNotOpened) {
    auto* menu = MakeMenu("");
    Step();
    menu->clickPrivacyPolcyButton();
    EXPECT_TRUE(menu->privacyPolicyPanel->activeSelf());
    EXPECT_TRUE(opened.empty());
}

TEST_F(Menu, BackFromTheCarvingScreenTheMusicIsAtTheMenusLevelAgain) {
    // The registry has to exist before the carving screen is made, because that screen lowers the
    // level of its "main" music.
    audio::SoundManagerv2* registry = MakeMusicRegistry();
    MakeManager();  // the carving screen plays "main" softer
    Step();
    engine::AudioSource* main = registry->musicList[0].audio.get();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isPlaying());
    // The carving screen uses the level for other scenes, 0.35, in place of the music's own 0.6.
    EXPECT_FLOAT_EQ(main->volume(), 0.35f);

    // The menu starts while the same source is still playing, so it has to set the level back on
    // that source.
    MakeMenu();
    Step();
    EXPECT_FLOAT_EQ(main->volume(), 0.6f);
}

TEST(MenuSettings, APolicyLinkReadsAndADamagedFileGivesNone) {
    test_support::LenientFaults lenient;
    test_support::LogCapture log{engine::Debug::Level::Info};
    test_support::TempDir dir{"menu-settings"};
    std::filesystem::create_directories(dir.path() / "lathe");
    // Valid JSON with the wrong type: the link is a number, not a string. The reader has to give
    // an empty link and leave a log line.
    std::ofstream(dir.path() / "lathe/menu.json") << "{\"policyLink\": 3}";
    engine::Application::SetContentRoots({dir.str()});
    EXPECT_EQ(screens::menuController::ReadPolicyLink(), "");
    EXPECT_TRUE(log.Contains("menu.json: not a menu settings file"));
    // The same file is overwritten and read again, so the second result also shows that the first,
    // failed reading is not kept.
    std::ofstream(dir.path() / "lathe/menu.json") << "{\"policyLink\": \"https://example.org/p\"}";
    EXPECT_EQ(screens::menuController::ReadPolicyLink(), "https://example.org/p");
    // The content roots are global, so they are cleared before the temporary folder they name goes
    // away.
    engine::Application::SetContentRoots({});
}

}  // namespace
