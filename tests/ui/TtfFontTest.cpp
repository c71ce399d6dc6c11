#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

bool HaveFonts() {
    return std::filesystem::exists(platform::TtfFontRasterizer::kRegularPath);
}

// Pixels with ink in row y of a picture.
int InkInRow(const Texture2D& t, int y) {
    int n = 0;
    for (int x = 0; x < t.width(); ++x)
        n += t.GetPixel32(x, y).a > 128;
    return n;
}

TEST(TtfFontTest, DrawsWhiteGlyphsUprightAndMeasuresWhatItDraws) {
    if (!HaveFonts())
        GTEST_SKIP() << "DejaVu fonts are not installed";
    auto font = platform::TtfFontRasterizer::Create();
    ASSERT_TRUE(font);
    FontRasterizer::Metrics m = font->GetMetrics(32, false);
    EXPECT_GT(m.ascent, 20.0f);
    EXPECT_GT(m.descent, 3.0f);
    EXPECT_GE(m.lineHeight, m.ascent + m.descent - 1.0f);

    std::shared_ptr<Texture2D> t = font->Render("T", 32, false);
    ASSERT_TRUE(t);
    EXPECT_EQ(static_cast<float>(t->width()), font->MeasureWidth("T", 32, false));
    EXPECT_NEAR(t->height(), m.ascent + m.descent, 2.0f);
    for (const Color32& p : t->pixels32()) {
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.g, 255);
        EXPECT_EQ(p.b, 255);
    }
    // The bar of the T is near the top: row 0 of the texture is the bottom.
    int widest = 0, widestRow = 0;
    for (int y = 0; y < t->height(); ++y)
        if (InkInRow(*t, y) > widest) {
            widest = InkInRow(*t, y);
            widestRow = y;
        }
    EXPECT_GT(widestRow, t->height() / 2);
    EXPECT_GT(widest, t->width() / 2);

    EXPECT_GT(font->MeasureWidth("Turnery", 32, true), font->MeasureWidth("Turnery", 32, false));
    EXPECT_FALSE(font->Render("", 32, false));
    EXPECT_TRUE(font->Render("Ünïcödé ✓", 24, false));
    EXPECT_TRUE(font->Render("huge", 100000, false));  // clamped, not refused
}

TEST(TtfFontTest, MissingFontIsReportedNotFatal) {
    EXPECT_FALSE(platform::TtfFontRasterizer::Create("/nonexistent/font.ttf", "/nonexistent/bold.ttf"));
}

class TtfTextTest : public ui_test::UiTest {};

TEST_F(TtfTextTest, ALabelOnTheCanvasComesOutAsTextPictures) {
    if (!HaveFonts())
        GTEST_SKIP() << "DejaVu fonts are not installed";
    ASSERT_TRUE(platform::TtfFontRasterizer::InstallDefault());
    Text* t = Box("Caption", {20, 400}, {500, 100}, nullptr, false)->AddComponent<Text>();
    t->text = "MAIN MENU";
    t->bold = true;
    t->fontSize = 40;
    std::vector<UIDrawCommand> cmds;
    Canvas::CollectDrawCommands(cmds);
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_TRUE(cmds[0].texture);
    EXPECT_GT(cmds[0].rect.width, 150.0f);
    EXPECT_LT(cmds[0].rect.width, 500.0f);
    // Centred in the box, on whole pixels.
    EXPECT_NEAR(cmds[0].rect.center().x, 270.0f, 1.0f);
    EXPECT_EQ(cmds[0].rect.x, std::round(cmds[0].rect.x));
    FontRasterizer::Install(nullptr);
}

// The faces the style sheet names are the Debian fonts: Quicksand for display texts and the Material
// Design icon font, whose icon code points come out as real glyphs (not empty boxes), and a face whose
// file is gone falls back to DejaVu with one log line.
TEST(TtfFontTest, DrawsTheStyleSheetsFacesFromTheirFiles) {
    const std::string display = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    const std::string icons =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
    if (!HaveFonts() || !std::filesystem::exists(display) || !std::filesystem::exists(icons))
        GTEST_SKIP() << "the display or icon font is not installed";
    auto font = platform::TtfFontRasterizer::Create();
    ASSERT_TRUE(font);
    FontRasterizer::DefineFace("test-display", {display, ""});
    FontRasterizer::DefineFace("test-icons", {icons, ""});
    FontRasterizer::DefineFace("test-gone", {"/nonexistent/round.ttf", ""});
    EXPECT_NE(font->MeasureFaceWidth("test-display", "Turnery", 40, true),
              font->MeasureWidth("Turnery", 40, true));

    // U+E88A "home" and U+E050 "volume_up": square glyphs, inked well inside.
    for (const char* glyph : {"\xee\xa2\x8a", "\xee\x81\x90"}) {
        std::shared_ptr<Texture2D> t = font->RenderFace("test-icons", glyph, 48, false);
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->width(), 48, 2);
        int ink = 0;
        for (const Color32& p : t->pixels32())
            ink += p.a > 128;
        EXPECT_GT(ink, 48 * 48 / 8) << "an icon, not an empty box";
        EXPECT_LT(ink, 48 * 48 * 3 / 4) << "an icon, not a filled box";
    }

    test_support::LogCapture log;
    EXPECT_EQ(font->MeasureFaceWidth("test-gone", "Turnery", 40, false),
              font->MeasureWidth("Turnery", 40, false));
    EXPECT_TRUE(font->RenderFace("test-gone", "Turnery", 40, false));
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
