// The overlays as the local services fill them in (the house ads' real titles and taglines, the rate
// dialog's title) pass the layout check at every size.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/ui/FontRasterizer.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/HouseAd.h"
#include "platform/services/RateDialogOverlay.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "support/LayoutCheck.h"

namespace {

using platform::services::AdOverlay;
using platform::services::HouseAd;
using test_support::LayoutCheck;

// Puts each problem on its own indented line, so a failure lists them all below the name of the
// overlay.
std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v)
        s += "\n  " + l;
    return s;
}

// Opens each overlay with the texts the local services give it and has LayoutCheck measure it at
// every size it knows. The real font is installed for this, since whether a text fits depends on
// its true widths. Overlays are shown one at a time, each closed and stepped away before the next
// opens.
class OverlayLayout : public services_testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Without the font the measurements would mean nothing; a fatal failure here keeps the
        // test body from running.
        ASSERT_TRUE(platform::TtfFontRasterizer::InstallDefault());
    }
    void TearDown() override {
        // The rasterizer is shared by the whole process, so it is taken out again for whatever
        // runs next.
        engine::FontRasterizer::Install(nullptr);
        ServicesTest::TearDown();
    }
};

TEST_F(OverlayLayout, EveryAdAndTheRateDialogFitEveryScreen) {
    struct Shown {
        const char* what;
        AdOverlay::Kind kind;
        HouseAd ad;
    };
    // Each game shows the other one's advertisement, so both sets of texts are tried in both kinds
    // of overlay.
    const Shown ads[] = {
        {"interstitial in the lathe game", AdOverlay::Kind::Interstitial, HouseAd::ForPuzzleGame()},
        {"rewarded in the lathe game", AdOverlay::Kind::Rewarded, HouseAd::ForPuzzleGame()},
        {"interstitial in the puzzle", AdOverlay::Kind::Interstitial, HouseAd::ForLatheGame()},
        {"rewarded in the puzzle", AdOverlay::Kind::Rewarded, HouseAd::ForLatheGame()}};
    for (const Shown& s : ads) {
        // No callback is given, as the outcome does not matter here.
        AdOverlay* overlay = AdOverlay::Open(s.kind, s.ad, 5.0f, nullptr);
        ASSERT_NE(overlay, nullptr);
        Step();
        std::vector<std::string> problems = LayoutCheck::ProblemsAtEverySize(overlay->gameObject(), false);
        EXPECT_TRUE(problems.empty()) << s.what << ":" << Lines(problems);
        overlay->Close();
        // The frame lets the closed overlay go before the next Open.
        Step();
    }
    auto* dialog =
        platform::services::RateDialogOverlay::Open("Enjoying Turnery Puzzle?", "https://example.org");
    ASSERT_NE(dialog, nullptr);
    Step();
    std::vector<std::string> problems = LayoutCheck::ProblemsAtEverySize(dialog->gameObject(), false);
    EXPECT_TRUE(problems.empty()) << "rate dialog:" << Lines(problems);
    dialog->Later();
    Step();
}

}  // namespace
