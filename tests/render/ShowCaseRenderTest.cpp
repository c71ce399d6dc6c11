// The showcase's picture on a real GL context: what the gallery receives shows the piece without the
// interface and without the shutter overlay that comes after it.

#include <gtest/gtest.h>

#include <memory>

#include "GlStage.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/services/GallerySaver.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "scenes/ShowCaseScene.h"
#include "screens/showCaseController.h"
#include "support/TempDir.h"

namespace {

constexpr int kW = 540;
constexpr int kH = 960;

struct KeepingGallery : engine::services::GallerySaver {
    std::unique_ptr<engine::Texture2D> saved;

protected:
    engine::services::GalleryPermission DoSave(const engine::Texture2D& image, const std::string&,
                                               const std::string&) override {
        saved = std::make_unique<engine::Texture2D>(image);
        return engine::services::GalleryPermission::Granted;
    }
};

// Light, low-saturation pixels: the cream of the interface's bars, buttons and cards.
bool Cream(const engine::Texture2D& t, int x, int y) {
    const engine::Color32 c = t.GetPixel32(x, y);
    return c.r > 225 && c.g > 215 && c.b > 195;
}

class ShowCaseRender : public GlStage {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenGameStage(kW, kH, why))
            GTEST_SKIP() << "no GL context here: " << why;
        engine::Application::SetPersistentDataPath(data_.str());
        engine::services::GallerySaver::Install(gallery_);
        scenes::ShowCaseScene::Register();
        ASSERT_TRUE(runtime_->LoadSceneNow(scenes::ShowCaseScene::kName));
    }
    void TearDown() override {
        engine::services::GallerySaver::Install(nullptr);
        GlStage::TearDown();
    }
    engine::Texture2D Frame() {
        runtime_->Frame(1.0 / 60.0);
        engine::Texture2D f(1, 1);
        EXPECT_TRUE(renderer_->CaptureFrame(f));
        return f;
    }

    test_support::TempDir data_{"showcase-render"};
    std::shared_ptr<KeepingGallery> gallery_ = std::make_shared<KeepingGallery>();
};

TEST_F(ShowCaseRender, TheSavedPictureHoldsNoInterfaceAndNoOverlay) {
    const engine::Texture2D before = Frame();
    // Rows from the bottom: the footer's Out button, the home button at the top left, and a point of
    // the shutter's card left of the piece.
    const int footerX = 400, footerY = 270, homeX = 26, homeY = kH - 54, cardX = 100, cardY = kH / 2;
    ASSERT_TRUE(Cream(before, footerX, footerY));
    ASSERT_TRUE(Cream(before, homeX, homeY));
    ASSERT_FALSE(Cream(before, cardX, cardY));

    screens::showCaseController* screen = screens::showCaseController::Instance.get();
    ASSERT_NE(screen, nullptr);
    screen->screenShotButton();
    Frame();
    ASSERT_TRUE(gallery_->saved);
    const engine::Texture2D& shot = *gallery_->saved;
    EXPECT_EQ(shot.width(), kW);
    EXPECT_EQ(shot.height(), kH);
    EXPECT_EQ(shot.format(), engine::TextureFormat::RGB24);
    EXPECT_FALSE(Cream(shot, footerX, footerY));
    EXPECT_FALSE(Cream(shot, homeX, homeY));

    // The shutter comes half a second later, on screen only.
    engine::Texture2D during(1, 1);
    for (int i = 0; i < 40; ++i)
        during = Frame();
    EXPECT_TRUE(Cream(during, cardX, cardY)) << "the shutter's card is up";
    EXPECT_FALSE(Cream(shot, cardX, cardY));
    // Three seconds on, the interface is back.
    engine::Texture2D after(1, 1);
    for (int i = 0; i < 160; ++i)
        after = Frame();
    EXPECT_TRUE(Cream(after, footerX, footerY));
    EXPECT_FALSE(screen->waiting);
}

}  // namespace
