// The ad placements against scripted packages: what the controller asks for and when, the reward event
// and its log line, registration while enabled, and the SDK interstitial's reload and polling show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeAds.h"
#include "ads/AdController.h"
#include "ads/AdSettings.h"
#include "ads/AdmobAds.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "support/FrameStepper.h"
#include "support/LenientFaults.h"
#include "support/LogCapture.h"

using namespace ads_testing;
using ads::AdController;
using ads::AdmobAds;
using engine::services::Advertising;
using engine::services::MobileAds;

namespace {

// Every test plugs counting fakes into the static ad services, adds the component under test to a
// new object, and then steps frames by hand. What happens while the component is being added is
// checked before the first frame, and what waits for a frame is checked after it. Ad events are
// raised directly on the service, as a finished ad would do, and the results are read from the
// fakes' counters, the handler counts and the captured log.
constexpr double kFrame = test_support::FrameStepper::kFrame;

class AdPlacements : public ::testing::Test {
protected:
    void SetUp() override {
        Advertising::Install(package);
        MobileAds::Install(sdk);
        // Starts at false so that a later true can only have been set by the component under test.
        MobileAds::SetiOSAppPauseOnBackground(false);
        log.Clear();  // what the tests say is logged starts here
    }
    void TearDown() override {
        Advertising::Install(nullptr);
        MobileAds::Install(nullptr);
        // The ad unit settings are static state, so units set by one test would otherwise be seen
        // by the next.
        ads::AdSettings::Reset();
    }
    AdController* MakeController() {
        AdController* c = engine::GameObject::Create("Ads")->AddComponent<AdController>();
        // One entry is added per reward, so the vector's size counts rewards and each value dates
        // the reward against the log: 0 means that nothing had been logged yet.
        c->rewardFinish.AddListener([this] { rewardsAtLogSize.push_back(log.size()); });
        return c;
    }

    std::shared_ptr<FakeAdvertising> package = std::make_shared<FakeAdvertising>();
    std::shared_ptr<FakeMobileAds> sdk = std::make_shared<FakeMobileAds>();
    engine::Runtime rt;
    test_support::LenientFaults lenient;  // the settings file is missing or damaged on purpose
    test_support::LogCapture log;
    std::vector<std::size_t> rewardsAtLogSize;  // the log's length each time rewardFinish ran
};

TEST_F(AdPlacements, ControllerInitialisesThePackageOnceAndLoadsWhatIsNotReadyBeforeItsFirstFrame) {
    package->rewardedReady = true;
    AdController* c = MakeController();
    EXPECT_EQ(AdController::Instance.get(), c);
    EXPECT_TRUE(MobileAds::iOSAppPauseOnBackground());
    EXPECT_EQ(package->initializes, 1);
    EXPECT_EQ(package->interstitialLoads, 0);  // not before the first frame
    rt.Frame(kFrame);
    EXPECT_EQ(package->interstitialLoads, 1);
    EXPECT_EQ(package->rewardedLoads, 0);  // was ready

    MakeController();  // an initialised package is not initialised again; the newest is Instance
    EXPECT_EQ(package->initializes, 1);
    EXPECT_NE(AdController::Instance.get(), c);
}

TEST_F(AdPlacements, ShowingWithNothingReadyDoesNothingAndLoadsNothing) {
    AdController* c = MakeController();
    rt.Frame(kFrame);
    // Baseline after the first frame has made its own load requests; an equal sum later means that
    // neither show call asked for another load.
    const int loads = package->interstitialLoads + package->rewardedLoads;
    c->ShowInterstitialAds();
    c->ShowRewardedAds();
    EXPECT_EQ(package->interstitialShows + package->rewardedShows, 0);
    EXPECT_EQ(package->interstitialLoads + package->rewardedLoads, loads);
    EXPECT_TRUE(log.empty());

    package->interstitialReady = package->rewardedReady = true;
    // No frame runs between setting the flags and these calls, so the controller has to ask about
    // readiness at the moment of the call and not remember an earlier answer.
    c->ShowInterstitialAds();
    c->ShowRewardedAds();
    EXPECT_EQ(package->interstitialShows, 1);
    EXPECT_EQ(package->rewardedShows, 1);
}

TEST_F(AdPlacements, ACompletedRewardedAdRaisesTheRewardOnceAndThenLogs) {
    MakeController();
    rt.Frame(kFrame);
    Advertising::RaiseRewardedCompleted("net", "rewardedVideo");
    // Asserted, not expected, because the next line indexes the vector.
    ASSERT_EQ(rewardsAtLogSize.size(), 1u);
    EXPECT_EQ(rewardsAtLogSize[0], 0u);  // the event ran before the line was written
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Rewarded ad has completed. The user should be rewarded now.");
}

TEST_F(AdPlacements, ASkippedRewardedAdOnlyLogs) {
    MakeController();
    // Raised without running a frame first: the handler must already be registered once the
    // component has been added.
    Advertising::RaiseRewardedSkipped("net", "rewardedVideo");
    EXPECT_TRUE(rewardsAtLogSize.empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Rewarded ad was skipped. The user should NOT be rewarded.");
}

TEST_F(AdPlacements, TheHandlersAreRegisteredOnlyWhileTheControllerIsEnabled) {
    AdController* c = MakeController();
    EXPECT_EQ(Advertising::rewardedCompletedHandlerCount(), 1);
    EXPECT_EQ(Advertising::rewardedSkippedHandlerCount(), 1);
    // Takes effect at once: the event on the next line finds no handler although no frame has run.
    c->set_enabled(false);
    Advertising::RaiseRewardedCompleted("net", "p");
    EXPECT_TRUE(rewardsAtLogSize.empty());
    EXPECT_EQ(Advertising::rewardedCompletedHandlerCount(), 0);
    // Enabling again must register each handler once. A doubled registration would make the next
    // event give two rewards, and the total would be 2, not 1.
    c->set_enabled(true);
    Advertising::RaiseRewardedCompleted("net", "p");
    EXPECT_EQ(rewardsAtLogSize.size(), 1u);

    // The handler counts are read only after a frame, which gives the destruction time to be
    // carried out.
    engine::Destroy(c->gameObject());
    rt.Frame(kFrame);
    EXPECT_EQ(Advertising::rewardedCompletedHandlerCount(), 0);
    EXPECT_EQ(Advertising::rewardedSkippedHandlerCount(), 0);
    Advertising::RaiseRewardedCompleted("net", "p");  // nobody left to call
    EXPECT_EQ(rewardsAtLogSize.size(), 1u);
}

TEST_F(AdPlacements, AdmobLoadsAtStartAndReloadsTheSameUnitOnEveryClose) {
    // The two units differ so that the checks below can tell which of them was taken.
    ads::AdSettings::Set({"android-unit", "ios-unit"});
    AdmobAds* a = engine::GameObject::Create("Admob")->AddComponent<AdmobAds>();
    EXPECT_EQ(AdmobAds::Instance.get(), a);
    // Adding the component sets Instance but makes no ad; the first ad is made during the first
    // frame.
    EXPECT_TRUE(sdk->made.empty());
    rt.Frame(kFrame);
    EXPECT_TRUE(MobileAds::iOSAppPauseOnBackground());
    EXPECT_EQ(a->adsKey, "android-unit");
    ASSERT_EQ(sdk->made.size(), 1u);
    // A copy, not a reference into the list: closing the ad makes another one, so the list grows
    // while this ad is still being checked.
    auto first = sdk->made[0];
    EXPECT_EQ(first->adUnitId(), "android-unit");
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(first->closedHandlerCount(), 1);

    first->loaded = true;
    // The close handler does the whole exchange inside this call, with no frame in between: the
    // old ad is destroyed, and a second one is made for the same unit and loaded once.
    first->Close();
    EXPECT_TRUE(first->isDestroyed);
    ASSERT_EQ(sdk->made.size(), 2u);
    EXPECT_EQ(a->AdsObject, sdk->made[1]);
    EXPECT_EQ(sdk->made[1]->adUnitId(), "android-unit");
    EXPECT_EQ(sdk->made[1]->loads, 1);
    // Closing the replacement gives a third ad, which shows that the close handler was attached to
    // the second one too and not just to the first.
    sdk->made[1]->Close();
    EXPECT_EQ(sdk->made.size(), 3u);
}

TEST_F(AdPlacements, TwoShowAdCallsBeforeTheLoadGiveTwoShowsOnceLoaded) {
    AdmobAds* a = engine::GameObject::Create("Admob")->AddComponent<AdmobAds>();
    rt.Frame(kFrame);
    // Each call starts its own waiting routine, and the second does not replace the first. Over 30
    // frames with the ad not loaded neither shows; in the first frame after loading both do,
    // giving 2.
    a->ShowAd();
    a->ShowAd();
    for (int i = 0; i < 30; ++i)
        rt.Frame(kFrame);
    auto ad = sdk->made.at(0);
    EXPECT_EQ(ad->shows, 0);
    ad->loaded = true;
    rt.Frame(kFrame);
    EXPECT_EQ(ad->shows, 2);
    for (int i = 0; i < 10; ++i)
        rt.Frame(kFrame);
    EXPECT_EQ(ad->shows, 2);  // both routines ended with their show
}

TEST_F(AdPlacements, TheAdUnitSettingsComeFromTheContentFileAndABadFileGivesNone) {
    engine::Application::SetContentRoots({std::string(TURNERY_SOURCE_DIR) + "/assets"});
    const ads::AdSettings& shipped = ads::AdSettings::Get();
    EXPECT_FALSE(shipped.playStoreKey.empty());
    EXPECT_FALSE(shipped.iosKey.empty());
    EXPECT_TRUE(log.empty());
    engine::Application::SetContentRoots({});

    ads::AdSettings s;
    // A number where a string belongs must fail and leave the key empty, not be converted to "12".
    EXPECT_FALSE(ads::AdSettings::Parse("{\"playStoreKey\": 12}", "settings.json", s));
    EXPECT_TRUE(s.playStoreKey.empty());
    EXPECT_FALSE(ads::AdSettings::Parse("nope", "settings.json", s));
    // One line for each failed parse; the wrong type and the unreadable text make 2.
    EXPECT_EQ(log.size(), 2u);
    // Drops the shipped settings that Get returned above, so the next Get has to look again, now
    // with no content folders, and adds the third line.
    ads::AdSettings::Reset();
    EXPECT_TRUE(ads::AdSettings::Get().playStoreKey.empty());  // no content folders: none, one line
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
