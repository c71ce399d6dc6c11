// The interface kept in a picture of its own: which parts of it a frame redraws, and frames drawn that
// way against the same frames drawn whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FrameDifference.h"
#include "OffscreenGl.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlUiLayer.h"

namespace {

using engine::Color;
using engine::UIDrawCommand;
using platform::GlPixelBox;
using platform::GlRenderer;
using platform::GlUiLayer;

UIDrawCommand Box(engine::Rect r, Color c, float radius = 0.0f) {
    UIDrawCommand cmd;
    cmd.rect = r;
    cmd.color = c;
    cmd.cornerRadius = radius;
    return cmd;
}

std::vector<std::uint64_t> NoTextures(std::size_t n) {
    return std::vector<std::uint64_t>(n, 0);
}

TEST(UiLayerChanges, OnlyWhatChangedIsRedrawnAndTheWholeFrameWhenMostOfItDid) {
    constexpr int kW = 400, kH = 600;
    const GlPixelBox frame{0, 0, kW, kH};
    const std::vector<UIDrawCommand> before = {Box({0, 0, 400, 600}, Color::white()),
                                               Box({20, 20, 60, 40}, Color::red(), 8.0f),
                                               Box({300, 500, 50, 50}, Color::green())};
    EXPECT_TRUE(GlUiLayer::Changes(before, NoTextures(3), before, kW, kH).empty()) << "nothing changed";

    // A tint: the box around the button, soft edge included, and nothing else.
    auto tinted = before;
    tinted[1].color = Color::blue();
    auto boxes = GlUiLayer::Changes(before, NoTextures(3), tinted, kW, kH);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Contains({20, 20, 80, 60}));
    EXPECT_FALSE(boxes[0].Overlaps({300, 500, 350, 550}));
    EXPECT_LT(boxes[0].area(), 80L * 60L);

    // Changes far apart are boxes of their own; a move redraws where it was and where it is.
    auto moved = tinted;
    moved[2].rect.x = 200;
    boxes = GlUiLayer::Changes(before, NoTextures(3), moved, kW, kH);
    ASSERT_EQ(boxes.size(), 3u);
    for (const GlPixelBox& b :
         std::vector<GlPixelBox>{{20, 20, 80, 60}, {200, 500, 250, 550}, {300, 500, 350, 550}})
        EXPECT_TRUE(
            std::any_of(boxes.begin(), boxes.end(), [&](const GlPixelBox& x) { return x.Contains(b); }));

    // A texture drawn again with new content counts as a change.
    auto tex = std::make_shared<engine::Texture2D>(2, 2);
    auto textured = before;
    textured[2].texture = tex;
    std::vector<std::uint64_t> revisions = {0, 0, tex->revision()};
    EXPECT_TRUE(GlUiLayer::Changes(textured, revisions, textured, kW, kH).empty());
    tex->Apply();
    boxes = GlUiLayer::Changes(textured, revisions, textured, kW, kH);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Contains({300, 500, 350, 550}));

    // The background changing, or a command more or less: the whole frame.
    auto repainted = before;
    repainted[0].color = Color::black();
    EXPECT_EQ(GlUiLayer::Changes(before, NoTextures(3), repainted, kW, kH), std::vector<GlPixelBox>{frame});
    auto fewer = before;
    fewer.pop_back();
    EXPECT_EQ(GlUiLayer::Changes(before, NoTextures(3), fewer, kW, kH), std::vector<GlPixelBox>{frame});

    // Many small changes all over are merged into a few boxes that hold them all.
    std::vector<UIDrawCommand> dots, lit;
    for (int i = 0; i < 12; ++i)
        dots.push_back(
            Box({static_cast<float>(20 + (i % 4) * 100), static_cast<float>(20 + (i / 4) * 200), 10, 10},
                Color::white()));
    lit = dots;
    for (auto& d : lit)
        d.color = Color::red();
    boxes = GlUiLayer::Changes(dots, NoTextures(dots.size()), lit, kW, kH);
    EXPECT_LE(boxes.size(), 4u);
    for (const UIDrawCommand& d : dots)
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&](const GlPixelBox& b) { return b.Contains(GlPixelBox::Around(d.rect)); }));
}

TEST(UiLayerChanges, AListMovedByWholePixelsIsMovedAndOnlyWhatItUncoversIsDrawn) {
    constexpr int kW = 400, kH = 600;
    const engine::Rect clip{0, 0, 400, 500};
    // A background, then rows of lookalike tiles 100 apart in the list.
    std::vector<UIDrawCommand> before = {Box({0, 0, 400, 600}, Color(0.9f, 0.8f, 0.7f))};
    for (int i = 0; i < 12; ++i) {
        UIDrawCommand tile =
            Box({20.0f + static_cast<float>(i % 2) * 200.0f, static_cast<float>(i / 2) * 100.0f, 160, 80},
                Color::white(), 12.0f);
        tile.clipped = true;
        tile.clip = clip;
        before.push_back(tile);
    }
    auto moved = [&](float dy) {
        auto now = before;
        for (std::size_t i = 1; i < now.size(); ++i)
            now[i].rect.y += dy;
        return now;
    };
    const auto revisions = NoTextures(before.size());

    auto scroll = GlUiLayer::Scrolled(before, revisions, moved(30.0f), kW, kH);
    ASSERT_TRUE(scroll.has_value());
    EXPECT_EQ(scroll->dy, 30) << "not a row's worth more, though the rows look alike";
    EXPECT_EQ(scroll->area, (GlPixelBox{0, 0, 400, 500}));
    long redrawn = 0;
    for (const GlPixelBox& b : scroll->redraw)
        redrawn += b.area();
    EXPECT_GE(redrawn, 400L * 30L) << "the strip the move uncovers";
    EXPECT_LT(redrawn, 400L * 120L);

    EXPECT_FALSE(GlUiLayer::Scrolled(before, revisions, moved(7.5f), kW, kH).has_value()) << "a fraction";

    // Something over the list that does not move with it is drawn anew where it is and where the
    // move would carry its pixels.
    auto overlaid = before;
    overlaid.push_back(Box({100, 200, 200, 50}, Color(0, 0, 0, 0.4f)));
    auto overlaidNow = moved(30.0f);
    overlaidNow.push_back(overlaid.back());
    scroll = GlUiLayer::Scrolled(overlaid, NoTextures(overlaid.size()), overlaidNow, kW, kH);
    ASSERT_TRUE(scroll.has_value());
    for (const GlPixelBox& b : std::vector<GlPixelBox>{{100, 200, 300, 250}, {100, 230, 300, 280}})
        EXPECT_TRUE(std::any_of(scroll->redraw.begin(), scroll->redraw.end(),
                                [&](const GlPixelBox& r) { return r.Contains(b); }));

    // A background that is not one colour behind the list cannot be moved with it.
    auto textured = before;
    textured[0].texture = std::make_shared<engine::Texture2D>(2, 2);
    auto texturedNow = moved(30.0f);
    texturedNow[0].texture = textured[0].texture;
    auto texRevisions = NoTextures(textured.size());
    texRevisions[0] = textured[0].texture->revision();
    EXPECT_FALSE(GlUiLayer::Scrolled(textured, texRevisions, texturedNow, kW, kH).has_value());
}

// Two renderers over one world, one keeping its interface in a picture and one drawing every frame
// whole, must show the same frames while the interface and the world change a little at a time.
class UiLayerFrames : public ::testing::TestWithParam<float> {};

TEST_P(UiLayerFrames, AKeptInterfaceShowsTheSameFramesAsOneDrawnWhole) {
    constexpr int kW = 320, kH = 480;
    engine::Screen::Set(kW, kH);
    OffscreenGl gl(kW, kH);
    if (!gl.ok())
        GTEST_SKIP() << "no GL context here: " << gl.error();
    const float scale = GetParam();
    GlRenderer kept(kW, kH, 0, scale), whole(kW, kH, 0, scale);
    whole.SetFeatures({false, false, false});
    ASSERT_TRUE(kept.ok());
    engine::Runtime runtime;
    kept.SetWorld(&runtime.renderWorld());
    whole.SetWorld(&runtime.renderWorld());
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->clearFlags = engine::Camera::ClearFlags::Gradient;
    cam->backgroundColor = Color(0.9f, 0.5f, 0.2f);
    cam->backgroundBottomColor = Color(0.1f, 0.2f, 0.6f);

    auto glyphs = std::make_shared<engine::Texture2D>(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            glyphs->SetPixel32(
                x, y, engine::Color32{255, 255, 255, static_cast<std::uint8_t>((x * 37 + y * 91) % 256)});
    glyphs->Apply();
    std::vector<UIDrawCommand> ui = {Box({0, 380, 320, 100}, Color(1, 1, 1, 0.6f), 0.0f),
                                     Box({40, 40, 240, 80}, Color(0.2f, 0.7f, 0.3f), 30.0f),
                                     Box({60, 200, 200, 40}, Color::white()),
                                     Box({150, 300, 60, 20}, Color(0.8f, 0.1f, 0.1f, 0.8f))};
    ui[2].texture = glyphs;
    ui[3].rotationDegrees = 20.0f;
    UIDrawCommand clippedBox = Box({10, 250, 300, 30}, Color(0.1f, 0.1f, 0.9f));
    clippedBox.clipped = true;
    clippedBox.clip = {20, 245, 150, 40};
    ui.push_back(clippedBox);

    // A list of lookalike tiles in a clip, scrolled below.
    const std::size_t firstTile = ui.size();
    for (int i = 0; i < 8; ++i) {
        UIDrawCommand tile = Box(
            {30.0f + static_cast<float>(i % 2) * 140.0f, 135.0f + static_cast<float>(i / 2) * 50.0f, 120, 40},
            Color(0.95f, 0.9f, 0.8f), 10.0f);
        tile.clipped = true;
        tile.clip = {20, 130, 280, 65};
        ui.push_back(tile);
    }
    auto scrollBy = [&](float dy) {
        for (std::size_t i = firstTile; i < ui.size(); ++i)
            ui[i].rect.y += dy;
    };

    auto source = [&ui](std::vector<UIDrawCommand>& out) { out = ui; };
    kept.SetUiSource(source);
    whole.SetUiSource(source);
    // Frame by frame: what changes before it is drawn.
    std::vector<std::function<void()>> steps = {
        [] {},
        [&] { ui[1].color = Color(0.3f, 0.8f, 0.4f); },           // a pressed button's tint
        [&] { ui[3].rect.x += 37.5f; },                           // something moves
        [&] { cam->backgroundColor = Color(0.2f, 0.9f, 0.3f); },  // only the world changes
        [&] {
            glyphs->SetPixel32(0, 0, engine::Color32{0, 0, 0, 255});
            glyphs->Apply();
        },
        [&] { ui[0].color = Color(0, 0, 0, 0.5f); },  // all over, twice in a row
        [&] { ui[0].color = Color(0, 0, 0, 0.3f); },
        [&] { ui[4].clip.width = 90; },  // then a small change again
        [&] { scrollBy(12.0f); },        // the list scrolls by whole pixels
        [&] {
            scrollBy(-25.0f);  // and back, a tile lit as it goes by
            ui[firstTile + 3].color = Color::red();
        },
        [&] { scrollBy(7.5f); },  // by a fraction
        [&] {
            scrollBy(50.0f);
            ui.erase(ui.begin() + static_cast<std::ptrdiff_t>(firstTile));
        },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        kept.RenderFrame();
        engine::Texture2D a(1, 1), b(1, 1);
        ASSERT_TRUE(kept.CaptureFrame(a));
        whole.RenderFrame();
        ASSERT_TRUE(whole.CaptureFrame(b));
        const FrameDifference d = FrameDifference::Of(a, b);
        EXPECT_LE(d.largest, 2) << "frame " << i << " at (" << d.x << ", " << d.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, UiLayerFrames, ::testing::Values(1.0f, 0.5f));

}  // namespace
