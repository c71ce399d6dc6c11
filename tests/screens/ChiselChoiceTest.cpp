// The carving screen's chisel choice: the chisel it starts with, the highlight, locked chisels unlocked
// for good by a rewarded advertisement watched to the end, and what a skipped or missing one changes
// (nothing).

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"

namespace {

using engine::PlayerPrefs;
using engine::services::Advertising;
using screens_testing::ScreensTest;

class ChiselChoice : public ScreensTest {};

TEST_F(ChiselChoice, AFreshInstallShowsTheLocksAndStartsOnTheMarkedChisel) {
    BuildScreen();
    Step();
    for (int i : {2, 3}) {
        EXPECT_TRUE(LockShown(i)) << i;
        EXPECT_FLOAT_EQ(IconAlpha(i), 0.6f) << i;
    }
    for (int i : {0, 1}) {
        EXPECT_FALSE(LockShown(i)) << i;
        EXPECT_FLOAT_EQ(IconAlpha(i), 1.0f) << i;
    }
    for (const auto& [key, value] : PlayerPrefs::All())
        EXPECT_NE(key.rfind("knife", 0), 0u) << key;
    EXPECT_FLOAT_EQ(InstalledTip(), 3.0f);
    EXPECT_EQ(manager->selectKnife, 0);
    EXPECT_FALSE(Pressable(0));  // the chosen chisel cannot be chosen again
    EXPECT_TRUE(Pressable(1));
}

TEST_F(ChiselChoice, TheStartingChiselIsTheOneInUseEvenWhenItIsNotTheFirst) {
    // Chisel 2 is marked; its number must be the one the cut reads (sound and shavings colour).
    BuildScreen({{false, false, 3.0f}, {false, false, 2.9f}, {false, true, 2.8f}});
    Step();
    EXPECT_FLOAT_EQ(InstalledTip(), 2.8f);
    EXPECT_EQ(manager->selectKnife, 2);
    EXPECT_EQ(wood->knifeSound, 2);
    EXPECT_EQ(control->shavingsColor, (engine::Color{0.2f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(State(2), "Select");
    EXPECT_FALSE(Pressable(2));
    EXPECT_TRUE(Pressable(0));
}

TEST_F(ChiselChoice, ALockedChiselMarkedToStartIsNotInstalledForFree) {
    BuildScreen({{true, true, 3.0f}, {false, false, 2.9f}, {false, false, 2.8f}});
    Step();
    EXPECT_FLOAT_EQ(InstalledTip(), 2.9f);  // the first free chisel instead
    EXPECT_EQ(manager->selectKnife, 1);
    EXPECT_TRUE(LockShown(0));
    EXPECT_FALSE(buttons[0]->isSelect);
}

TEST_F(ChiselChoice, PressingAFreeChiselInstallsItAndMovesTheHighlight) {
    BuildScreen();
    Step();
    auto burst = engine::GameObject::CreateTemplate("Burst");
    manager->explosionPrefab = burst;
    buttons[1]->button->Press();
    EXPECT_FLOAT_EQ(InstalledTip(), 2.9f);
    EXPECT_EQ(manager->selectKnife, 1);
    // The carving core is handed what the chisel brings to the cut.
    EXPECT_EQ(wood->knifeSound, 1);
    EXPECT_EQ(control->shavingsColor, (engine::Color{0.1f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(wood->explosionPrefab, burst);
    EXPECT_EQ(State(1), "Select");
    EXPECT_EQ(State(0), "Unselect");
    EXPECT_FALSE(Pressable(1));
    EXPECT_TRUE(Pressable(0));
    EXPECT_TRUE(buttons[1]->isSelect);
}

TEST_F(ChiselChoice, AWatchedRewardUnlocksChiselThreeForGood) {
    engine::SceneManager::Register("Game", [this] {
        buttons.clear();
        BuildScreen();
    });
    ASSERT_TRUE(rt.LoadSceneNow("Game"));
    Step();
    package->rewardedReady = true;
    buttons[3]->button->Press();
    EXPECT_EQ(package->rewardedShows, 1);
    EXPECT_EQ(manager->selectLockId, 3);
    EXPECT_TRUE(LockShown(3));  // nothing is granted before the advertisement ends

    Advertising::RaiseRewardedCompleted("local", "rewardedVideo");
    EXPECT_EQ(PlayerPrefs::GetInt("knife3"), 1);
    EXPECT_FALSE(buttons[3]->locked);
    EXPECT_FALSE(LockShown(3));
    EXPECT_FLOAT_EQ(IconAlpha(3), 1.0f);
    EXPECT_FLOAT_EQ(InstalledTip(), 2.7f);
    EXPECT_EQ(manager->selectKnife, 3);
    EXPECT_EQ(State(3), "Select");
    EXPECT_FALSE(Pressable(3));

    // The game starts again from what is on disk: chisel 3 is free from the first frame.
    engine::PlayerPrefs::Open(prefs.str());
    ASSERT_TRUE(rt.LoadSceneNow("Game"));
    Step();
    EXPECT_FALSE(buttons[3]->locked);
    EXPECT_FALSE(LockShown(3));
    EXPECT_FLOAT_EQ(IconAlpha(3), 1.0f);
    EXPECT_TRUE(LockShown(2));  // only the watched chisel was unlocked
}

TEST_F(ChiselChoice, NoAdvertisementOrASkippedOneChangesNothing) {
    BuildScreen();
    Step();
    auto unchanged = [this](const char* when) {
        EXPECT_TRUE(buttons[2]->locked) << when;
        EXPECT_TRUE(LockShown(2)) << when;
        EXPECT_FALSE(PlayerPrefs::HasKey("knife2")) << when;
        EXPECT_EQ(manager->selectKnife, 0) << when;
        EXPECT_FLOAT_EQ(InstalledTip(), 3.0f) << when;
    };
    buttons[2]->button->Press();  // nothing is ready
    EXPECT_EQ(package->rewardedShows, 0);
    unchanged("no advertisement ready");

    package->rewardedReady = true;
    buttons[2]->button->Press();
    Advertising::RaiseRewardedSkipped("local", "rewardedVideo");
    unchanged("skipped");
    EXPECT_TRUE(log.Contains("Rewarded ad was skipped."));
}

TEST_F(ChiselChoice, ARewardForANumberNoButtonHasGrantsNothing) {
    BuildScreen();
    Step();
    manager->rewardKnifeSelect(7);
    manager->rewardFinishEvent();
    EXPECT_FALSE(PlayerPrefs::HasKey("knife7"));
    EXPECT_EQ(manager->selectKnife, 0);
    EXPECT_FLOAT_EQ(InstalledTip(), 3.0f);
    EXPECT_TRUE(log.Contains("no chisel 7 waits for it"));
}

TEST_F(ChiselChoice, WithoutAnAdControllerALockedChiselIsALogLineNotACrash) {
    BuildScreen();
    engine::Destroy(ads->gameObject());
    Step();
    ASSERT_FALSE(ads::AdController::Instance);
    buttons[2]->button->Press();
    EXPECT_TRUE(buttons[2]->locked);
    EXPECT_TRUE(log.Contains("no AdController in this scene"));
}

TEST(TabletRule, ByScreenSizeDensityAndPlatform) {
    using engine::RuntimePlatform;
    struct Case {
        int w, h;
        float dpi;
        RuntimePlatform platform;
        bool tablet;
    } cases[] = {
        {1920, 1080, 320.0f, RuntimePlatform::Android, true},       // 6.88 inches
        {1920, 1080, 480.0f, RuntimePlatform::Android, false},      // 4.59 inches
        {1080, 1920, 320.0f, RuntimePlatform::IPhonePlayer, true},  // portrait alike
        {1920, 1080, 0.0f, RuntimePlatform::Android, true},         // no density: infinite diagonal
        {799, 600, 0.0f, RuntimePlatform::Android, false},          // too few pixels
        {1920, 1080, 160.0f, RuntimePlatform::LinuxPlayer, false},  // a desktop is never a tablet
    };
    for (const Case& c : cases)
        EXPECT_EQ(screens::MyGameManager::IsTablet(c.w, c.h, c.dpi, c.platform), c.tablet)
            << c.w << "x" << c.h << " at " << c.dpi;
}

}  // namespace
