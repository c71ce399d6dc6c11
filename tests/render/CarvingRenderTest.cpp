// The carving screen on a real GL context: the spinning blank's top edge is drawn without a dark line,
// frame after frame (the rim of a turned piece seen edge-on is lit as its grazing surface).

#include <gtest/gtest.h>

#include "GlStage.h"
#include "engine/Camera.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "scenes/GameScene.h"
#include "support/TempDir.h"

namespace {

constexpr int kW = 540;
constexpr int kH = 960;

class CarvingRender : public GlStage {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenGameStage(kW, kH, why))
            GTEST_SKIP() << "no GL context here: " << why;
        engine::PlayerPrefs::Open(data_.str());
        engine::PlayerPrefs::SetInt("carveHintSeen", 1);  // nothing over the wood
        scenes::GameScene::Register();
        ASSERT_TRUE(runtime_->LoadSceneNow(scenes::GameScene::kName));
    }
    test_support::TempDir data_{"carving-render"};
};

TEST_F(CarvingRender, TheSpinningBlanksTopEdgeShowsNoDarkLine) {
    runtime_->Frame(1.0 / 60.0);
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The blank's top edge on screen (rows counted from the bottom, as the frame holds them),
    // and the middle of its length, clear of its end faces.
    const engine::Vector3 top = cam->WorldToScreenPoint({0.0f, 2.5f, 0.0f});
    const int x0 = static_cast<int>(cam->WorldToScreenPoint({-1.8f, 1.6f, 0.0f}).x);
    const int x1 = static_cast<int>(cam->WorldToScreenPoint({1.8f, 1.6f, 0.0f}).x);
    int darkest = 765, dark = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 5; ++k)
            runtime_->Frame(1.0 / 60.0);  // a new angle of the spin each time
        engine::Texture2D f(1, 1);
        ASSERT_TRUE(renderer_->CaptureFrame(f));
        for (int y = static_cast<int>(top.y) - 10; y <= static_cast<int>(top.y) + 10; ++y)
            for (int x = x0; x <= x1; ++x) {
                const engine::Color32 c = f.GetPixel32(x, y);
                const int lum = c.r + c.g + c.b;
                darkest = std::min(darkest, lum);
                dark += lum < 150 ? 1 : 0;
            }
    }
    // The wall behind and the wood are both far lighter than a line of shadow.
    EXPECT_EQ(dark, 0) << "darkest pixel by the edge: " << darkest;
}

}  // namespace
