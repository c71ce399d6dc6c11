// The advertisement and rate overlays as drawn: they cover the game, their buttons are where the
// pointer finds them, and the rewarded progress bar fills with time. The frames are kept under
// <build>/render/ for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/services/RateDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "platform/gl/GlRenderer.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/HouseAd.h"
#include "platform/services/LocalRateDialog.h"
#include "platform/services/RateDialogOverlay.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "render/OffscreenGl.h"
#include "support/FrameStepper.h"
#include "support/FreshProcess.h"

// Mesa's driver keeps a few allocations until the process ends, out of reach of our code.
extern "C" const char* __asan_default_options() {
    // The sanitizer's runtime looks this function up by name when the program starts, so the name
    // and the C linkage have to stay as they are. It turns off leak reports for the whole test
    // program.
    return "detect_leaks=0";
}

namespace {

using platform::services::AdOverlay;
using platform::services::HouseAd;

// The screen, the GL context and the renderer are all made with this one size, so a position in
// the UI is also a pixel position in a captured frame.
constexpr int kW = 540;
constexpr int kH = 960;

// Fractions are cut off, so a position falls on the pixel that contains it.
engine::Color32 At(const engine::Texture2D& t, engine::Vector2 p) {
    return t.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Draws a small game into an offscreen GL context and puts the overlays on top of it. A test
// clicks at positions taken from the layout and then reads single pixels of the captured frame.
class OverlayRender : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(kW, kH);
        engine::Application::SetContentRoots({TURNERY_SOURCE_DIR "/assets"});
        gl_ = std::make_unique<OffscreenGl>(kW, kH);
        // Skipping leaves SetUp before the renderer and the runtime exist. TearDown copes with
        // that, since resetting an empty pointer does nothing.
        if (!gl_->ok())
            GTEST_SKIP() << "no GL context here: " << gl_->error();
        ASSERT_TRUE(platform::TtfFontRasterizer::InstallDefault());
        renderer_ = std::make_unique<platform::GlRenderer>(kW, kH);
        ASSERT_TRUE(renderer_->ok());
        runtime_ = std::make_unique<engine::Runtime>();
        renderer_->SetWorld(&runtime_->renderWorld());
        // Stepping the runtime thus draws as well, so a capture shows the state after the last
        // step.
        runtime_->SetRenderCallback([this] { renderer_->RenderFrame(); });
        // The game beneath: a bright green screen with a button.
        engine::GameObject* canvas = engine::UIFactory::CreateCanvas("Game");
        engine::Image* bg = engine::UIFactory::CreatePanel(canvas->transform(), "Ground", {0, 0});
        // Green at 0.9 is about 230 of 255. The tests tell game from overlay by it: above 200 the
        // game is visible, below 40 it is covered.
        bg->color = {0.1f, 0.9f, 0.2f, 1.0f};
        // With rounded corners the pixel near the screen's corner, which the tests sample, might
        // not be green.
        bg->cornerRadius = 0;
        engine::RectTransform::Of(bg->gameObject())->Stretch();
        gameButton_ = engine::UIFactory::CreateButton(canvas->transform(), "Play", "Play");
        gameButton_->onClick.AddListener([this] { ++gamePresses_; });
        engine::UIFactory::CreateEventSystem();
        Step();
    }
    void TearDown() override {
        // The order matters: the runtime's callback uses the renderer, and the renderer needs the
        // GL context, so each goes before what it depends on.
        runtime_.reset();
        renderer_.reset();
        gl_.reset();
    }
    test_support::FrameStepper Frames() {
        return test_support::FrameStepper(*runtime_, test_support::FrameStepper::Input::NewFrame);
    }
    void Step(const std::function<void()>& feed = {}) { Frames().Step(feed); }
    void Run(double s) { Frames().Seconds(s); }
    // The layout is brought up to date first, so the position is right even for something created
    // or moved since the last frame.
    engine::Vector2 CentreOf(engine::Component* c) {
        engine::Canvas::ForceUpdateCanvases();
        return engine::RectTransform::Of(c->gameObject())->ScreenRect().center();
    }
    void Click(engine::Vector2 p) { Frames().Click(p.x, p.y); }
    engine::Texture2D Capture(const std::string& keepAs) {
        // The size is only a placeholder; the capture fills the texture with the whole frame.
        engine::Texture2D frame(1, 1);
        EXPECT_TRUE(renderer_->CaptureFrame(frame));
        std::filesystem::create_directories(TURNERY_BINARY_DIR "/render");
        auto png = frame.EncodeToPNG();
        // The file is for looking at only. The checks read the returned texture, so a failed write
        // does not change a result.
        std::ofstream(std::string(TURNERY_BINARY_DIR "/render/") + keepAs, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return frame;
    }

    test_support::FreshProcess fresh_;  // first: made before the runtime, gone after it
    std::unique_ptr<OffscreenGl> gl_;
    std::unique_ptr<platform::GlRenderer> renderer_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::Button* gameButton_ = nullptr;
    int gamePresses_ = 0;
};

TEST_F(OverlayRender, TheInterstitialCoversTheGameAndClosesWithThePointer) {
    // Taken before the overlay opens, so the same point can be clicked while covered and again
    // afterwards.
    engine::Vector2 play = CentreOf(gameButton_);
    // Starts with a value that this test does not expect, so a callback that never comes is
    // noticed.
    AdOverlay::Result result = AdOverlay::Result::Skipped;
    AdOverlay* ad = AdOverlay::Open(AdOverlay::Kind::Interstitial, HouseAd::ForPuzzleGame(), 5.0f,
                                    [&](AdOverlay::Result r) { result = r; });
    Step();
    engine::Texture2D frame = Capture("ad-interstitial.png");
    engine::Color32 corner = At(frame, {8, 8});
    EXPECT_LT(corner.g, 40) << "the green game shows through";
    engine::Color32 close = At(frame, CentreOf(ad->closeButton()) + engine::Vector2{0, 32});
    EXPECT_GT(close.r, 230);  // the light round close button, below its cross, on the dark backdrop
    EXPECT_GT(close.b, 200);
    engine::Color32 card = At(frame, {kW / 2.0f - 200, kH / 2.0f});
    EXPECT_GT(card.b, card.r);  // the puzzle's blue card

    // Clicked where the game's button lies under the overlay. The count must stay at 0 here and
    // reach 1 once the overlay is gone.
    Click(play);
    EXPECT_EQ(gamePresses_, 0);
    Click(CentreOf(ad->closeButton()));
    EXPECT_EQ(result, AdOverlay::Result::Closed);
    Step();
    EXPECT_GT(At(Capture("ad-interstitial-closed.png"), {8, 8}).g, 200);
    Click(play);
    EXPECT_EQ(gamePresses_, 1);
}

TEST_F(OverlayRender, TheRewardedAdFillsItsBarAndSkipsWithThePointer) {
    // Starts as Completed for the same reason: only a real skip changes it.
    AdOverlay::Result result = AdOverlay::Result::Completed;
    AdOverlay* ad = AdOverlay::Open(AdOverlay::Kind::Rewarded, HouseAd::ForLatheGame(), 5.0f,
                                    [&](AdOverlay::Result r) { result = r; });
    // Half of the five seconds, so the edge of the filled part stands in the middle of the bar.
    Run(2.5);
    engine::Texture2D frame = Capture("ad-rewarded.png");
    engine::Canvas::ForceUpdateCanvases();
    // The rectangle spans the whole bar however much of it is filled, because the fill amount
    // changes what is drawn and not the layout.
    engine::Rect track = engine::RectTransform::Of(ad->progressFill()->gameObject())->ScreenRect();
    // The samples sit at a quarter and three quarters of the width, each a quarter away from the
    // edge, so a frame more or less of progress does not matter.
    engine::Color32 filled = At(frame, {track.x + track.width * 0.25f, track.center().y});
    engine::Color32 empty = At(frame, {track.x + track.width * 0.75f, track.center().y});
    // The two samples are compared with each other, so the check does not depend on the exact
    // shades.
    EXPECT_GT(filled.g, empty.g + 60) << "the first half of the bar is filled in the accent colour";
    Click(CentreOf(ad->skipButton()));
    EXPECT_EQ(result, AdOverlay::Result::Skipped);
}

TEST_F(OverlayRender, TheRateCardShowsStarsAndItsButtons) {
    engine::services::RateDialog::Install(std::make_shared<platform::services::LocalRateDialog>());
    // Brings the card up directly, without the test having to meet any condition for showing it.
    engine::services::RateDialog::ForceShow();
    auto* card = platform::services::RateDialogOverlay::Showing();
    ASSERT_NE(card, nullptr);
    Step();
    Click(CentreOf(card->starButton(4)));
    Step();
    engine::Texture2D frame = Capture("rate-dialog.png");
    // Sampled 32 pixels off the centre, because the label's letters would otherwise hide the
    // button's own colour.
    engine::Color32 rate = At(frame, CentreOf(card->rateButton()) + engine::Vector2{0, 32});
    EXPECT_GT(rate.g, rate.r + 60);  // the green Rate button, below its label
    Click(CentreOf(card->laterButton()));
    Step();
    EXPECT_EQ(platform::services::RateDialogOverlay::Showing(), nullptr);
    // The dialog is installed in a static place, so it is taken out again and does not stay behind
    // for whatever runs next.
    engine::services::RateDialog::Install(nullptr);
}

}  // namespace
