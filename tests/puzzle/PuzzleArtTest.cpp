// The board's drawn graphics keep the promises the board relies on.
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "engine/SpriteRenderer.h"
#include "puzzle/PuzzleArt.h"

using namespace puzzle;
using namespace puzzle_test;

namespace {

// The pixels of the sprite's own rectangle of its texture (several pictures may share one texture).
std::vector<engine::Color32> Pixels(const engine::Sprite& sp) {
    // Pixels are stored row by row, so (x, y) sits at x + y * w, where w is the width of the whole
    // texture, not of the sprite. In a texture 128 wide, pixel (64, 1) is at 192.
    const std::vector<engine::Color32> all = sp.texture()->GetPixels32();
    const int w = sp.texture()->width();
    const engine::Rect r = sp.rect();
    std::vector<engine::Color32> out;
    // The maximum edges are excluded: a rectangle from 64 with width 64 covers 64 to 127 and
    // leaves the neighbouring picture out.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
            out.push_back(all[static_cast<std::size_t>(x + y * w)]);
    return out;
}

// The picture's bytes, to tell pictures apart.
std::string Look(const engine::Sprite& sp) {
    // Packs four bytes per pixel into a string, which a std::set can order and compare. The
    // dimensions are not part of it.
    std::string out;
    for (engine::Color32 c : Pixels(sp))
        out +=
            {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)};
    return out;
}

// Counts pixels with alpha 128 to 255, whatever their colour, so faint edges do not count as
// drawn.
int InkPixels(const engine::Sprite& sp) {
    int n = 0;
    for (engine::Color32 c : Pixels(sp))
        n += c.a > 127;
    return n;
}

TEST(PuzzleArt, TilesAreOneBoardUnitAndEachFrameTileIsItsOwn) {
    PuzzleEnv env;
    Board board;
    const Game& g = *board.game;
    const std::shared_ptr<engine::Tile> frames[] = {
        g.tile_back_TL,       g.tile_back_TC,       g.tile_back_TR,       g.tile_back_CL,
        g.tile_back_CC,       g.tile_back_CR,       g.tile_back_BL,       g.tile_back_BC,
        g.tile_back_BR,       g.tile_back_ONE_LR_T, g.tile_back_ONE_LR_C, g.tile_back_ONE_LR_B,
        g.tile_back_ONE_TB_L, g.tile_back_ONE_TB_C, g.tile_back_ONE_TB_R, g.tile_back_ONE_CC};
    // The set drops equal entries, so 16 looks from 16 tiles means that no two are the same.
    std::set<std::string> looks;
    for (const auto& t : frames) {
        ASSERT_TRUE(t && t->sprite);
        EXPECT_EQ(t->sprite->size(), (engine::Vector2{1.0f, 1.0f}));
        looks.insert(Look(*t->sprite));
    }
    EXPECT_EQ(looks.size(), 16u);
    for (const auto& t : {g.tile_none, g.tile_question, g.tile_yes})
        EXPECT_EQ(t->sprite->size(), (engine::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(InkPixels(*g.tile_none->sprite), 0);  // the frame shows through an unmarked cell
    EXPECT_GT(InkPixels(*g.tile_yes->sprite), InkPixels(*g.tile_question->sprite));
    EXPECT_GT(InkPixels(*g.tile_question->sprite), 0);
    // Marks are drawn above the frame; with the order reversed, the frame would cover them.
    EXPECT_GT(g.tilemap->sortingOrder(), g.TilemapBack->sortingOrder());
}

TEST(PuzzleArt, EveryClueNumberDrawsDifferently) {
    std::set<std::string> looks;
    for (int n = 0; n <= 25; ++n) {
        auto sp = PuzzleArt::TextSprite(std::to_string(n));
        // Ensures that something is really drawn: one blank picture among the 26 would still count
        // as a different look.
        EXPECT_GT(InkPixels(*sp), 40) << n;
        looks.insert(Look(*sp));
    }
    EXPECT_EQ(looks.size(), 26u);
    EXPECT_EQ(PuzzleArt::TextSprite("7"), PuzzleArt::TextSprite("7"));  // drawn once, shared
    // One texture for all of them, so a board of numbers is drawn at once.
    EXPECT_EQ(PuzzleArt::TextSprite("3")->texture(), PuzzleArt::TextSprite("25")->texture());
    EXPECT_EQ(PuzzleArt::TextSprite("25")->size(), (engine::Vector2{1.0f, 1.0f}));
}

TEST(PuzzleArt, TheClueTemplatesFirstSpriteIsItsHiddenCheckMark) {
    PuzzleEnv env;
    auto tpl = PuzzleArt::MakeClueNumberTemplate();
    // The argument true includes inactive objects. Without it the search would skip the hidden
    // check mark and return another renderer.
    auto* first = tpl->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sprite(), PuzzleArt::CheckSprite());
    EXPECT_FALSE(first->gameObject()->activeSelf());
    auto* text = tpl->GetComponentInChildren<NumberText>(true);
    ASSERT_NE(text, nullptr);
    // Setting the text swaps the sprite on the renderer beside it for the shared picture of that
    // text.
    text->set_text("12");
    EXPECT_EQ(text->GetComponent<engine::SpriteRenderer>()->sprite(), PuzzleArt::TextSprite("12"));
    // The check mark has to lie above the number, or it would be hidden when switched on.
    EXPECT_GT(first->sortingOrder(), text->GetComponent<engine::SpriteRenderer>()->sortingOrder());
}

}  // namespace
