// The rate dialog card and the services' command-line options.
#include "ServicesFixture.h"
#include "engine/Application.h"
#include "engine/Texture2D.h"
#include "engine/services/Advertising.h"
#include "engine/services/GallerySaver.h"
#include "engine/services/Haptics.h"
#include "engine/services/RateDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalGallerySaver.h"
#include "platform/services/LocalRateDialog.h"
#include "platform/services/LocalServices.h"
#include "platform/services/RateDialogOverlay.h"

using namespace services_testing;
using engine::Application;
using engine::services::RateDialog;
using platform::services::LocalRateDialog;
using platform::services::LocalServices;
using platform::services::RateDialogOverlay;

namespace {

// Follows the rate card from RateDialog::ForceShow to its end by each way out: rating with a store
// link, rating without one, and Later. RateDialogOverlay::Showing() gives the one card that is up,
// and RecordOpenedUrls catches links so that none leaves the test. Closing takes effect with the
// next frame, so the tests step before they look for it. The last test is about the command-line
// options, which write to the shared configuration before the services are installed.
class RateCard : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        RecordOpenedUrls();
    }
    // The configuration is shared by the process, so whatever the options test put there is
    // cleared before another test reads it.
    void TearDown() override { LocalServices::config() = {}; }
    engine::RectTransform* RectOf(engine::Component* c) { return engine::RectTransform::Of(c->gameObject()); }
};

TEST_F(RateCard, ForceShowPutsUpTheCardOnceAndRateOpensTheStoreLink) {
    RateDialog::Install(std::make_shared<LocalRateDialog>(
        "Enjoying Turnery?", "https://play.google.com/store/apps/details?id=com.brisvane.turnery"));
    engine::GameObject* canvas = engine::UIFactory::CreateCanvas("Menu");
    engine::UIFactory::CreateEventSystem();
    engine::Button* beneath = engine::UIFactory::CreateButton(canvas->transform(), "Play", "Play");
    int presses = 0;
    beneath->onClick.AddListener([&] { ++presses; });

    RateDialog::ForceShow();
    RateDialog::ForceShow();  // already up: still one card
    // Counts the calls, not the cards: the second call is recorded although it opens nothing new.
    EXPECT_EQ(RateDialog::Current().forceShows(), 2);
    RateDialogOverlay* card = RateDialogOverlay::Showing();
    ASSERT_NE(card, nullptr);
    Step();
    // The card has to take this press; the same click reaches the button again once the card is
    // gone.
    ClickOn(RectOf(beneath));
    EXPECT_EQ(presses, 0);

    // The button index starts at zero, so index 3 gives four stars.
    ClickOn(RectOf(card->starButton(3)));
    EXPECT_EQ(card->stars(), 4);
    ClickOn(RectOf(card->rateButton()));
    // The whole list is compared, so the link must be opened exactly once and unchanged.
    EXPECT_EQ(
        opened,
        (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.brisvane.turnery"}));
    Step();
    EXPECT_EQ(RateDialogOverlay::Showing(), nullptr);
    ClickOn(RectOf(beneath));
    EXPECT_EQ(presses, 1);
}

TEST_F(RateCard, WithoutAStoreLinkRateThanksThePlayerOnTheCardThenCloses) {
    // No link is made up: the press is answered on the card itself, with one log line.
    for (int stars : {0, 4}) {
        SCOPED_TRACE(stars);
        // A new dialog for each pass, with the default title and no link.
        RateDialog::Install(std::make_shared<LocalRateDialog>());
        RateDialog::ForceShow();
        RateDialogOverlay* card = RateDialogOverlay::Showing();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->storeUrl(), "");
        Step();
        // Four stars means the button at index 3; with zero the card is rated untouched.
        if (stars > 0)
            ClickOn(RectOf(card->starButton(stars - 1)));
        // Cleared so that the single line counted below is the answer to the press on Rate.
        log.Clear();
        ClickOn(RectOf(card->rateButton()));
        EXPECT_TRUE(card->thanking());
        EXPECT_EQ(log.size(), 1u);
        EXPECT_TRUE(Logged("no store link")) << ::testing::PrintToString(log.Texts());
        engine::GameObject* root = engine::GameObject::FindByPath("RateDialog");
        ASSERT_NE(root, nullptr);
        auto text = [](const char* path) {
            return engine::GameObject::FindByPath(path)->GetComponent<engine::Text>()->text;
        };
        EXPECT_EQ(text("RateDialog/Card/Title"), "Thank you!");
        EXPECT_NE(text("RateDialog/Card/Question").find(stars > 0 ? "4 stars" : "Glad"), std::string::npos);
        // With both buttons hidden and the stars switched off, nothing on the card can be pressed,
        // so only time closes it.
        EXPECT_FALSE(card->rateButton()->gameObject()->activeInHierarchy());
        EXPECT_FALSE(card->laterButton()->gameObject()->activeInHierarchy());
        EXPECT_FALSE(card->starButton(0)->interactable());
        // Half of the thanks time, then 0.6 of it: 1.1 together, just past the end, so the card is
        // seen both staying and leaving.
        Run(RateDialogOverlay::kThanksSeconds * 0.5);
        EXPECT_EQ(RateDialogOverlay::Showing(), card) << "the thanks stay up a moment";
        Run(RateDialogOverlay::kThanksSeconds * 0.6);
        EXPECT_EQ(RateDialogOverlay::Showing(), nullptr);
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(RateCard, LaterClosesWithoutOpeningAnything) {
    RateDialog::Install(
        std::make_shared<LocalRateDialog>("Enjoying Turnery Puzzle?", "market://details?id=x"));
    RateDialog::ForceShow();
    RateDialogOverlay* card = RateDialogOverlay::Showing();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->storeUrl(), "market://details?id=x");
    Step();
    ClickOn(RectOf(card->laterButton()));
    Step();
    EXPECT_EQ(RateDialogOverlay::Showing(), nullptr);
    // The card does hold a link here, so an empty list shows that Later ignored it.
    EXPECT_TRUE(opened.empty());
}

TEST_F(RateCard, TheOptionsSwitchTheAdsOffAndMoveThePictures) {
    test_support::TempDir pictures{"services"};
    auto options = LocalServices::CommandLineOptions();
    // Exactly two, so an option added to the services has to be taken into account here as well.
    ASSERT_EQ(options.size(), 2u);
    std::string error;
    // Picked by name, so the order in which the options are listed does not matter.
    for (auto& o : options) {
        if (o.name == "--no-ads")
            EXPECT_TRUE(o.apply("", error));
        else if (o.name == "--pictures-dir") {
            // The refused call must also explain itself in error. The accepted one after it sets
            // the folder that the save below relies on.
            EXPECT_FALSE(o.apply("", error));
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(o.apply(pictures.path().string(), error));
        }
    }
    // Comes after the options, since the services set up here are meant to follow them.
    LocalServices::Install();  // no rumble device here: the counting haptics stay
    engine::services::Haptics::ImpactMedium();
    engine::services::Advertising::LoadInterstitial();
    Run(3.0);
    EXPECT_FALSE(engine::services::Advertising::IsInterstitialReady());
    engine::Texture2D picture(2, 2);
    EXPECT_EQ(engine::services::GallerySaver::SaveImageToGallery(picture, "Brisvane", "a.png"),
              engine::services::GalleryPermission::Granted);
    // The file lies in the folder given by the option, which shows that the setting reached the
    // installed gallery.
    EXPECT_TRUE(std::filesystem::exists(pictures.path() / "Brisvane" / "a.png"));
}

}  // namespace
