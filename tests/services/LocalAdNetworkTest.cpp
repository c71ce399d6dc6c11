// The local ad network with its overlays: load time and failures, the interstitial closed with the
// pointer, the rewarded advertisement completed or skipped, input held from the game beneath, the
// switch that turns the network off, and the local mobile ads SDK.
#include "ServicesFixture.h"
#include "ads/AdController.h"
#include "ads/AdmobAds.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/InputShield.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalInterstitialAd.h"
#include "platform/services/LocalMobileAds.h"
#include "support/LenientFaults.h"

using namespace services_testing;
using engine::services::Advertising;
using engine::services::MobileAds;
using platform::services::AdOverlay;
using platform::services::LocalAdNetwork;
using platform::services::LocalAdSettings;
using platform::services::LocalMobileAds;

namespace {

// Collects the rewarded events as text while a test drives the static Advertising interface. Each
// entry is the handler's two strings joined by a slash.
class LocalAds : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        completedId = Advertising::AddRewardedCompletedHandler(
            [this](const std::string& n, const std::string& p) { completed.push_back(n + "/" + p); });
        skippedId = Advertising::AddRewardedSkippedHandler(
            [this](const std::string& n, const std::string& p) { skipped.push_back(n + "/" + p); });
    }
    // The handlers capture this fixture and are registered with a static interface, so they must
    // go before the lists they write to do.
    void TearDown() override {
        Advertising::RemoveRewardedCompletedHandler(completedId);
        Advertising::RemoveRewardedSkippedHandler(skippedId);
    }
    // The returned pointer gives a test the network's own counters, which it reads beside what
    // Advertising reports.
    std::shared_ptr<LocalAdNetwork> Install(LocalAdSettings s) {
        auto net = std::make_shared<LocalAdNetwork>(s);
        Advertising::Install(net);
        return net;
    }
    // A load takes one second and does not fail, so a run of 1.1 seconds is enough for one to
    // finish. Settings not named here keep their defaults.
    static LocalAdSettings Reliable() {
        LocalAdSettings s;
        s.loadSeconds = 1.0f;
        s.failureRate = 0.0f;
        return s;
    }
    engine::RectTransform* RectOf(engine::Component* c) { return engine::RectTransform::Of(c->gameObject()); }

    std::vector<std::string> completed, skipped;
    int completedId = 0, skippedId = 0;
};

TEST_F(LocalAds, ALoadTakesItsTimeAndTheInterstitialClosesWithThePointer) {
    auto net = Install(Reliable());
    Advertising::LoadInterstitial();
    Run(0.5);
    EXPECT_FALSE(Advertising::IsInterstitialReady());
    Advertising::ShowInterstitial();  // not ready: nothing
    EXPECT_EQ(AdOverlay::Showing(), nullptr);
    // Together with the half second before, 1.1 seconds have passed since the load began, just
    // over its one second.
    Run(0.6);
    ASSERT_TRUE(Advertising::IsInterstitialReady());

    Advertising::ShowInterstitial();
    AdOverlay* overlay = AdOverlay::Showing();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(Advertising::IsInterstitialReady());  // on screen, and the next one loads behind it
    Run(0.2);
    ASSERT_NE(overlay->closeButton(), nullptr);
    ClickOn(RectOf(overlay->closeButton()));
    Step();
    EXPECT_EQ(AdOverlay::Showing(), nullptr);
    // Every scene is searched, not only the active one, so an overlay object left behind anywhere
    // is found.
    for (engine::Scene* scene : rt.scenes())
        for (engine::GameObject* go : scene->AllObjects())
            EXPECT_NE(go->name(), "AdOverlay");
    // The next load started no later than the close, so its one second is over by now.
    Run(1.1);
    EXPECT_TRUE(Advertising::IsInterstitialReady());  // reloaded by itself
    // The early request made before the load had finished is not counted as a show.
    EXPECT_EQ(net->shows(), 1);
    EXPECT_TRUE(completed.empty() && skipped.empty());
}

TEST_F(LocalAds, InterstitialsAreCappedLikeARealNetworkCapsThem) {
    // The game asks at each time of the table (as every scene change does) and closes what shows.
    struct Ask {
        // Seconds since the case began. The times of a table must rise, because the loop runs the
        // clock forward by the difference.
        double at;
        bool shown;
    };
    struct Case {
        const char* what;
        // Whether the preferences already say that the game has run before, which does away with
        // the quiet time.
        bool runBefore;
        std::vector<Ask> asks;
    };
    // The gap counts from the last show. In the first table 121 + 180 = 301, so 300.5 is refused
    // and 301.5 is filled; then 301.5 + 180 = 481.5, so 481.6 is filled. In the second, 2 + 180 =
    // 182 lies between 181.5 and 182.5.
    const Case cases[] = {
        {"a first run: quiet for two minutes, then one per three",
         false,
         {{2, false},
          {60, false},
          {119.5, false},
          {121, true},
          {122, false},
          {200, false},
          {300.5, false},
          {301.5, true},
          {400, false},
          {481.6, true}}},
        {"a later run: the first one at once, then one per three",
         true,
         {{2, true}, {5, false}, {100, false}, {181.5, false}, {182.5, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before leaves its run-before mark in the preferences, which would turn a first
        // run into a later one. The mark a case needs is set before the network is installed.
        engine::PlayerPrefs::DeleteAll();
        if (c.runBefore)
            engine::PlayerPrefs::SetInt(LocalAdNetwork::kRunBeforeKey, 1);
        LocalAdSettings s = Reliable();
        // The first number is the quiet time of a first run, the second the time between two
        // shows, both in seconds.
        s.interstitialCap = {120.0f, 180.0f};
        auto net = Install(s);
        // The engine clock carries on from one case to the next, so the table's times are measured
        // from here.
        const double start = engine::Time::unscaledTime();
        Advertising::Initialize();
        Advertising::LoadInterstitial();
        int shows = 0;
        for (const Ask& ask : c.asks) {
            SCOPED_TRACE(ask.at);
            // Only the time still missing is run. The moments spent on closing an advertisement
            // are thereby absorbed: after the show at 121 the next ask still comes at 122.
            Run(start + ask.at - engine::Time::unscaledTime());
            // The cap already shows in readiness, so a game that asks first learns of it without
            // trying to show.
            EXPECT_EQ(Advertising::IsInterstitialReady(), ask.shown);
            // Called even when not ready, to prove that the request alone puts nothing on screen.
            Advertising::ShowInterstitial();
            AdOverlay* overlay = AdOverlay::Showing();
            EXPECT_EQ(overlay != nullptr, ask.shown);
            if (overlay) {
                ++shows;
                Run(0.1);
                ClickOn(RectOf(overlay->closeButton()));
                Step();
            }
        }
        EXPECT_EQ(net->shows(), shows);
        // The mark is there after both cases, so a first run makes the next one count as a later
        // run.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalAdNetwork::kRunBeforeKey), 1);
    }
}

TEST_F(LocalAds, TheCapIsReadBesideTheAdUnitsAndABadValueIsKeptOutWithOneLine) {
    test_support::LenientFaults lenient;  // bad values on purpose
    // Each row holds the settings text, whether it is accepted, and the cap expected afterwards. A
    // negative time is left at 0 while its good neighbour, 60, is still taken; a list in place of
    // an object gives nothing.
    struct Case {
        const char* text;
        bool ok;
        float quiet, between;
    } cases[] = {
        {R"({"playStoreKey": "k", "interstitialCap": {"firstRunQuietSeconds": 120, "secondsBetween": 180}})",
         true, 120.0f, 180.0f},
        {R"({"playStoreKey": "k"})", true, 0.0f, 0.0f},  // no cap: every request is filled
        {R"({"interstitialCap": {"firstRunQuietSeconds": -5, "secondsBetween": 60}})", false, 0.0f, 60.0f},
        {R"({"interstitialCap": [120, 180]})", false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        // Fresh settings for each row, so a value that was refused shows up as the default 0 and
        // not as the last row's number.
        LocalAdSettings s;
        EXPECT_EQ(LocalAdSettings::ParseCap(c.text, "settings.json", s), c.ok);
        EXPECT_EQ(s.interstitialCap.firstRunQuietSeconds, c.quiet);
        EXPECT_EQ(s.interstitialCap.secondsBetween, c.between);
        // A missing cap is no fault and logs nothing, while a bad one logs a single line.
        EXPECT_EQ(log.Texts().size(), c.ok ? 0u : 1u);
    }
    // The shipped settings cap the local network as a real one is capped.
    LocalAdSettings shipped;
    LocalAdSettings::ReadContent(shipped);
    EXPECT_EQ(shipped.interstitialCap.firstRunQuietSeconds, 120.0f);
    EXPECT_EQ(shipped.interstitialCap.secondsBetween, 180.0f);
}

TEST_F(LocalAds, TheAdvertisedGamesButtonOpensItsLinkOrSaysItIsNotAvailable) {
    RecordOpenedUrls();
    struct Case {
        AdOverlay::Kind kind;
        std::string link;
    };
    // Without a link both kinds are tried, since each has its own way to end; with a link the
    // interstitial stands for both.
    for (const Case& c : {Case{AdOverlay::Kind::Interstitial, ""}, Case{AdOverlay::Kind::Rewarded, ""},
                          Case{AdOverlay::Kind::Interstitial, "market://details?id=x"}}) {
        SCOPED_TRACE(c.link + (c.kind == AdOverlay::Kind::Rewarded ? " rewarded" : " interstitial"));
        opened.clear();
        platform::services::HouseAd ad;
        ad.storeUrl = c.link;
        int ends = 0;
        // The callback holds a reference to this round's counter, so the overlay has to end before
        // the round does.
        AdOverlay* overlay = AdOverlay::Open(c.kind, ad, 5.0f, [&](AdOverlay::Result) { ++ends; });
        ASSERT_NE(overlay, nullptr);
        Step();
        engine::Button* action = overlay->actionButton();
        ASSERT_NE(action, nullptr);
        auto* label = action->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
        // Only what the click itself logs is to be counted below.
        log.Clear();
        ClickOn(RectOf(action));
        EXPECT_EQ(AdOverlay::Showing(), overlay) << "the advertisement stays up";
        EXPECT_EQ(ends, 0);
        if (c.link.empty()) {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(label->text, "Not available here");
            // Once the notice is up the button is disabled, so further clicks do not repeat the
            // message.
            EXPECT_FALSE(action->interactable());
            EXPECT_EQ(log.size(), 1u) << ::testing::PrintToString(log.Texts());
        } else {
            EXPECT_EQ(opened, std::vector<std::string>{c.link});
            EXPECT_EQ(label->text, ad.action);
            EXPECT_TRUE(action->interactable());
        }
        // A rewarded advertisement is ended by skipping and an interstitial by closing. Either way
        // the callback must come exactly once.
        if (c.kind == AdOverlay::Kind::Rewarded)
            overlay->Skip();
        else
            overlay->Close();
        Step();
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(LocalAds, WhileAnOverlayIsUpTheGameBeneathGetsNoPointer) {
    Install(Reliable());
    engine::GameObject* canvas = engine::UIFactory::CreateCanvas("GameCanvas");
    engine::UIFactory::CreateEventSystem();
    engine::Button* gameButton = engine::UIFactory::CreateButton(canvas->transform(), "Play", "Play");
    int presses = 0;
    gameButton->onClick.AddListener([&] { ++presses; });
    Step();
    // A press without any advertisement comes first. Without it, the missing press further down
    // could just as well mean that the click misses the button.
    ClickOn(RectOf(gameButton));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(engine::EventSystem::current()->IsPointerOverGameObject());
    Step([] { engine::Input::MouseMove(10, 10); });  // an empty spot of the game
    EXPECT_FALSE(engine::EventSystem::current()->IsPointerOverGameObject());

    Advertising::LoadInterstitial();
    Run(1.1);
    Advertising::ShowInterstitial();
    ASSERT_NE(AdOverlay::Showing(), nullptr);
    ClickOn(RectOf(gameButton));
    EXPECT_EQ(presses, 1);  // the overlay took it
    // The same empty spot as before now counts as being over UI, because the overlay covers the
    // whole screen.
    Step([] { engine::Input::MouseMove(10, 10); });
    EXPECT_TRUE(engine::EventSystem::current()->IsPointerOverGameObject());

    // The game's own test asks only its canvas's raycaster: that too finds the pointer taken, also on
    // a canvas that appears while the advertisement is up.
    auto gameSeesUi = [](engine::GameObject* c) {
        std::vector<engine::RaycastResult> hits;
        c->GetComponent<engine::GraphicRaycaster>()->Raycast(engine::Vector2{10, 10}, hits);
        return !hits.empty();
    };
    EXPECT_TRUE(gameSeesUi(canvas));
    engine::GameObject* later = engine::UIFactory::CreateCanvas("LaterCanvas");
    Step();
    EXPECT_TRUE(gameSeesUi(later));
    // One shield for each of the two game canvases; the later one got its own during the step
    // after it was made.
    EXPECT_EQ(platform::services::InputShield::count(), 2);

    AdOverlay::Showing()->Close();
    Step();
    EXPECT_FALSE(gameSeesUi(canvas));
    EXPECT_FALSE(gameSeesUi(later));
    EXPECT_EQ(platform::services::InputShield::count(), 0);
    // The game button works again, and the total of 2 shows that the click made under the overlay
    // was dropped and not merely delayed.
    ClickOn(RectOf(gameButton));
    EXPECT_EQ(presses, 2);
}

TEST_F(LocalAds, ARewardedAdRunsItsTimeWithProgressAndRaisesCompleted) {
    Install(Reliable());
    Advertising::LoadRewarded();
    Run(1.1);
    ASSERT_TRUE(Advertising::IsRewardedReady());
    Advertising::ShowRewarded();
    AdOverlay* overlay = AdOverlay::Showing();
    ASSERT_NE(overlay, nullptr);
    // Reliable does not set this length, so it comes from the defaults of the settings.
    EXPECT_FLOAT_EQ(overlay->duration(), 5.0f);
    Run(2.5);
    // 2.5 of 5 seconds gives 0.5. The tolerance allows for time moving on in whole frames.
    EXPECT_NEAR(overlay->progressFill()->fillAmount, 0.5f, 0.01f);
    // With 2.5 seconds left the text says 3: the countdown rounds up.
    EXPECT_EQ(overlay->countdown()->text, "Reward in 3 s");
    EXPECT_TRUE(completed.empty());
    Run(2.5);
    EXPECT_EQ(completed, (std::vector<std::string>{"turnery-local/rewardedVideo"}));
    EXPECT_TRUE(skipped.empty());
    Step();
    EXPECT_EQ(AdOverlay::Showing(), nullptr);
}

TEST_F(LocalAds, SkippingARewardedAdRaisesSkippedAndTheControllerGrantsNothing) {
    Install(Reliable());
    ads::AdController* controller = engine::GameObject::Create("Ads")->AddComponent<ads::AdController>();
    int rewards = 0;
    // Counts what the game would pay out, apart from the events that the network raises.
    controller->rewardFinish.AddListener([&] { ++rewards; });
    Step();  // the controller asks for both kinds
    Run(1.1);
    controller->ShowRewardedAds();
    AdOverlay* overlay = AdOverlay::Showing();
    ASSERT_NE(overlay, nullptr);
    // Two of the five seconds have passed, so the advertisement is well short of its end.
    Run(2.0);
    ClickOn(RectOf(overlay->skipButton()));
    EXPECT_EQ(skipped.size(), 1u);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(Logged("Rewarded ad was skipped. The user should NOT be rewarded."));

    Run(1.1);  // the next one has loaded; this time it is watched to the end
    controller->ShowRewardedAds();
    // A little more than the five seconds it takes to watch the advertisement to its end.
    Run(5.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Logged("Rewarded ad has completed. The user should be rewarded now."));
}

TEST_F(LocalAds, AnAdShownJustBeforeASceneChangeStaysUpOverTheNewScene) {
    engine::SceneManager::Register("menu", [] {});
    engine::SceneManager::Register("Game", [] {});
    rt.LoadSceneNow("menu");
    Install(Reliable());
    Advertising::LoadInterstitial();
    Run(1.1);
    Advertising::ShowInterstitial();
    // The change is asked for while the overlay is already up. Half a second of frames then
    // carries it out, and the overlay has to outlive the menu scene.
    engine::SceneManager::LoadScene("Game");
    Run(0.5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
    ASSERT_NE(AdOverlay::Showing(), nullptr);
    AdOverlay::Showing()->Close();
    Step();
    EXPECT_EQ(AdOverlay::Showing(), nullptr);
}

TEST_F(LocalAds, LoadsFailAtTheConfiguredRateAndRepeatWithTheSeed) {
    LocalAdSettings s = Reliable();
    s.failureRate = 0.5f;
    // With reloading off, each round starts exactly one load, so a letter in the result stands for
    // one load and its outcome.
    s.autoReload = false;
    auto outcomes = [&] {
        // A new network with the same settings starts again from the same seed, which is why the
        // second series must equal the first.
        auto net = Install(s);
        std::string seen;
        for (int i = 0; i < 40; ++i) {
            Advertising::LoadInterstitial();
            Run(1.1);
            const bool ready = Advertising::IsInterstitialReady();
            seen += ready ? 'R' : 'F';
            // A ready advertisement is shown and closed, so the next round begins a new load and
            // does not find the old one still waiting.
            if (ready) {
                Advertising::ShowInterstitial();
                AdOverlay::Showing()->Close();
                Step();
            }
        }
        return seen;
    };
    const std::string first = outcomes();
    EXPECT_EQ(outcomes(), first);
    const auto fails = std::count(first.begin(), first.end(), 'F');
    // At a rate of one half, about 20 of the 40 loads should fail. The wide band from 9 to 31
    // checks the rate without tying the test to one particular series.
    EXPECT_GT(fails, 8);
    EXPECT_LT(fails, 32);
    EXPECT_TRUE(Logged("failed to load"));

    s.failureRate = 1.0f;
    s.autoReload = true;  // a failed load starts the next one
    auto net = Install(s);
    Advertising::LoadRewarded();
    // The loads follow one another a second apart and fail at about 1, 2 and 3 seconds. The fourth
    // is still running at 3.5, hence a count of 3.
    Run(3.5);
    EXPECT_FALSE(Advertising::IsRewardedReady());
    EXPECT_EQ(net->loadsFailed(), 3);
}

TEST_F(LocalAds, SwitchedOffNothingIsEverReady) {
    LocalAdSettings s = Reliable();
    s.enabled = false;
    auto net = Install(s);
    Advertising::Initialize();
    // Initialising still succeeds when switched off, so a caller that waits for it can go on.
    EXPECT_TRUE(Advertising::IsInitialized());
    Advertising::LoadInterstitial();
    Advertising::LoadRewarded();
    Run(5.0);
    EXPECT_FALSE(Advertising::IsInterstitialReady());
    EXPECT_FALSE(Advertising::IsRewardedReady());
    Advertising::ShowInterstitial();
    EXPECT_EQ(AdOverlay::Showing(), nullptr);
    // The requests did not even begin a load, which is stricter than a load that never becomes
    // ready.
    EXPECT_EQ(net->loadsStarted(), 0);

    // The same settings switch off the mobile ads SDK as well, though it is installed through an
    // interface of its own.
    auto sdk = std::make_shared<LocalMobileAds>(s);
    MobileAds::Install(sdk);
    auto ad = MobileAds::CreateInterstitial("unit");
    ad->LoadAd({});
    Run(5.0);
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(LocalAds, TheLocalSdkReloadsThroughAdmobAdsAfterEveryClose) {
    MobileAds::Install(std::make_shared<LocalMobileAds>(Reliable()));
    ads::AdmobAds* admob = engine::GameObject::Create("Admob")->AddComponent<ads::AdmobAds>();
    // The key has to be set before the first step, in which the component creates its first
    // advertisement with it.
    admob->playStoreKey = "test-unit";
    Step();
    auto first = admob->AdsObject;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->adUnitId(), "test-unit");
    // Asked twice before the load is done, so both requests are waiting when the advertisement
    // becomes ready.
    admob->ShowAd();
    admob->ShowAd();
    Run(1.1);
    AdOverlay* overlay = AdOverlay::Showing();
    ASSERT_NE(overlay, nullptr);  // the second routine's show was turned away: one overlay
    ClickOn(RectOf(overlay->closeButton()));
    // Checked without a further step: the click itself destroys the old advertisement and puts a
    // new one in its place. The test's own pointer keeps the old object readable.
    EXPECT_TRUE(first->destroyed());
    ASSERT_NE(admob->AdsObject, first);
    EXPECT_EQ(admob->AdsObject->adUnitId(), "test-unit");
    // The cast relies on LocalMobileAds being installed above, whose advertisements are of this
    // type. It is needed for loading(), which is asked of the local type.
    auto* next = static_cast<platform::services::LocalInterstitialAd*>(admob->AdsObject.get());
    EXPECT_TRUE(next->loading());
    Run(1.1);
    EXPECT_TRUE(next->IsLoaded());

    // An empty unit id is turned down with one line as soon as the load is requested, and waiting
    // twice the load time changes nothing.
    auto blank = MobileAds::CreateInterstitial("");
    log.Clear();
    blank->LoadAd({});
    EXPECT_EQ(log.size(), 1u);
    Run(2.0);
    EXPECT_FALSE(blank->IsLoaded());
}

}  // namespace
