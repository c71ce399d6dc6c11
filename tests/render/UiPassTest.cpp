// The interface pass on its own: draw commands straight to the renderer, read back pixel by pixel.

#include <gtest/gtest.h>

#include <memory>

#include "GlStage.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ScreenCapture.h"
#include "engine/Texture2D.h"
#include "engine/WaitForEndOfFrame.h"
#include "platform/gl/GlRenderer.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::UIDrawCommand;

constexpr int kW = 400;
constexpr int kH = 600;

// The camera clears to black, so a pixel that no draw command covers reads as kBlack.
class UiPass : public GlStage {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenStage(kW, kH, why))
            GTEST_SKIP() << "no GL context here: " << why;
        auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        cam->backgroundColor = Color::black();
    }

    engine::Texture2D Draw(std::vector<UIDrawCommand> commands) {
        // The commands are captured by copy, so the source stays valid if the renderer calls it
        // again after Draw has returned.
        renderer_->SetUiSource([commands](std::vector<UIDrawCommand>& out) { out = commands; });
        return RenderAndCapture();
    }
};

// Fields not set here keep the command's defaults. Tests that compare pixels right at an edge set
// softness to 0 themselves.
UIDrawCommand Solid(engine::Rect r, Color c) {
    UIDrawCommand cmd;
    cmd.rect = r;
    cmd.color = c;
    return cmd;
}

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// Start launches the coroutine, which sleeps until the frame's end and only then copies the
// picture. `read` stays false if the coroutine is never resumed or the read fails, so the test can
// tell a missing picture from a wrong one.
struct Photographer : engine::Behaviour {
    ENGINE_COMPONENT(Photographer)
public:
    bool read = false;
    engine::Texture2D shot{1, 1};
    void Start() override { StartCoroutine(Shoot()); }
    engine::Coroutine Shoot() {
        co_await engine::WaitForEndOfFrame{};
        read = engine::ScreenCapture::ReadFrame(shot);
    }
};

TEST_F(UiPass, GameCodeReadsTheFrameJustDrawnAtTheEndOfTheFrame) {
    renderer_->SetUiSource([](std::vector<UIDrawCommand>& out) {
        out = {Solid({0, 0, 100, 60}, Color::red())};
    });
    // The test never calls RenderFrame; the runtime draws through this backend inside Frame, so it
    // must be set first. That single Frame call has to cover Start, the drawing and the
    // coroutine's waking.
    runtime_->SetRenderBackend(renderer_.get());
    auto* p = engine::GameObject::Create("Photographer")->AddComponent<Photographer>();
    runtime_->Frame(1.0 / 60.0);
    ASSERT_TRUE(p->read);
    EXPECT_EQ(p->shot.width(), kW);
    EXPECT_EQ(p->shot.height(), kH);
    EXPECT_EQ(p->shot.GetPixel32(50, 30), kRed);  // row 0 at the bottom, like the interface's y
    EXPECT_EQ(p->shot.GetPixel32(50, 90), kBlack);
}

TEST_F(UiPass, TheScreenSizeBelongsToTheWindowNotToTheRenderer) {
    // These values match neither the window's 400 by 600 nor the halved 200 by 300. If building a
    // second renderer, resizing or drawing wrote to Screen, the checks below would show it.
    engine::Screen::Set(123, 45, 144.0f);
    platform::GlRenderer second(kW, kH, 0);
    renderer_->Resize(kW / 2, kH / 2);
    renderer_->RenderFrame();
    EXPECT_EQ(engine::Screen::width(), 123);
    EXPECT_EQ(engine::Screen::height(), 45);
    EXPECT_EQ(engine::Screen::dpi(), 144.0f);
}

TEST_F(UiPass, RoundedCornersAreCutAndEdgesStayInTheRectangle) {
    UIDrawCommand round = Solid({100, 100, 200, 100}, Color::red());
    // The lower left arc is centred on (140, 140). The middle of pixel (103, 103) is 36.5 away on
    // both axes, about 51.6 in all, which is beyond the radius of 40. Pixel (140, 103) lies
    // straight below the centre, about 36.5 away, and stays red.
    round.cornerRadius = 40;
    UIDrawCommand square = Solid({100, 300, 100, 50}, Color::green());
    square.softness = 0;
    auto f = Draw({round, square});
    EXPECT_EQ(f.GetPixel32(200, 150), kRed);
    EXPECT_EQ(f.GetPixel32(103, 103), kBlack) << "outside the rounded corner";
    EXPECT_EQ(f.GetPixel32(140, 103), kRed) << "the straight bottom edge";
    // A square quad covers exactly its pixels: nothing spills into the margin it is drawn with.
    EXPECT_EQ(f.GetPixel32(100, 300), kGreen);
    // The square starts at (100, 300) and is 100 by 50, so its last column is 199 and its last row
    // 349. The black checks sit one pixel beyond the left, right and top edges.
    EXPECT_EQ(f.GetPixel32(199, 349), kGreen);
    EXPECT_EQ(f.GetPixel32(99, 325), kBlack);
    EXPECT_EQ(f.GetPixel32(200, 325), kBlack);
    EXPECT_EQ(f.GetPixel32(150, 350), kBlack);
}

// The four commands cover separate parts of the window, so no check depends on the order in which
// they are drawn.
TEST_F(UiPass, ClipOutlineTextureAndRotation) {
    UIDrawCommand clipped = Solid({200, 400, 150, 100}, Color::green());
    clipped.clipped = true;
    // Of columns 200 to 349 the clip keeps 200 to 249, so x = 220 stays green and x = 300 is cut.
    clipped.clip = {200, 400, 50, 100};

    UIDrawCommand ring = Solid({20, 20, 100, 100}, Color::white());
    // Column 23 is the fourth one inside the left edge at 20, so the check there needs the outline
    // to reach inward over the fill.
    ring.outlineWidth = 8;
    ring.outlineColor = Color::blue();
    ring.softness = 0;

    auto tex = std::make_shared<engine::Texture2D>(2, 2);
    // Point filtering turns the four texels into flat blocks of 50 by 50 pixels. Blending between
    // neighbours would spoil the exact colour comparisons.
    tex->filterMode = engine::FilterMode::Point;
    tex->SetPixel32(0, 0, kRed);
    tex->SetPixel32(1, 0, kGreen);
    tex->SetPixel32(0, 1, Color32{0, 0, 255, 255});
    tex->SetPixel32(1, 1, Color32{255, 255, 255, 255});
    tex->Apply();
    UIDrawCommand image = Solid({200, 100, 100, 100}, Color::white());
    image.texture = tex;
    image.softness = 0;

    UIDrawCommand bar = Solid({20, 300, 100, 10}, Color::red());
    // After the turn the bar spans x 65 to 75 and y 255 to 355. Point (70, 345) is covered only by
    // the turned bar, and (30, 305) only by the unturned one.
    bar.rotationDegrees = 90;
    bar.softness = 0;

    auto f = Draw({clipped, ring, image, bar});
    EXPECT_EQ(f.GetPixel32(220, 450), kGreen);
    EXPECT_EQ(f.GetPixel32(300, 450), kBlack) << "cut by the clip rectangle";

    EXPECT_EQ(f.GetPixel32(70, 70), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(f.GetPixel32(23, 70), (Color32{0, 0, 255, 255})) << "the outline";

    // Texture row 0 is the bottom of the picture, as on screen.
    EXPECT_EQ(f.GetPixel32(225, 125), kRed);
    EXPECT_EQ(f.GetPixel32(275, 125), kGreen);
    EXPECT_EQ(f.GetPixel32(225, 175), (Color32{0, 0, 255, 255}));

    // A horizontal bar turned a quarter stands upright about its centre (70, 305).
    EXPECT_EQ(f.GetPixel32(70, 345), kRed);
    EXPECT_EQ(f.GetPixel32(30, 305), kBlack);
}

}  // namespace
