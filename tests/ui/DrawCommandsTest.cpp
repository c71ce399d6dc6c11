#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/Sprite.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLineCache.h"

using namespace engine;
using ui_test::ExpectRect;

namespace {

class DrawCommandsTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto f = std::make_shared<ui_test::FakeFont>();
        font = f.get();
        FontRasterizer::Install(f);
    }
    void TearDown() override {
        FontRasterizer::Install(nullptr);
        UiTest::TearDown();
    }
    std::vector<UIDrawCommand> Draw() {
        std::vector<UIDrawCommand> out;
        Canvas::CollectDrawCommands(out);
        return out;
    }
    Text* Label(const std::string& s, Vector2 pos, Vector2 size, TextAnchor a = TextAnchor::UpperLeft) {
        Text* t = Box("Label", pos, size, nullptr, false)->AddComponent<Text>();
        t->text = s;
        t->fontSize = 20;
        t->alignment = a;
        return t;
    }
    ui_test::FakeFont* font = nullptr;
};

TEST_F(DrawCommandsTest, BackToFrontByCanvasOrderThenHierarchy) {
    GameObject* popup = GameObject::Create("Popup");  // made first, but sorted above
    RectTransform::Of(popup);
    popup->AddComponent<Canvas>()->sortOrder = 5;
    Box("Dialog", {0, 0}, {10, 10}, popup)->GetComponent<Image>()->color = {0.5f, 0, 0, 1};
    GameObject* back = Box("Back", {0, 0}, {10, 10});
    back->GetComponent<Image>()->color = {0.1f, 0, 0, 1};
    Box("OnBack", {0, 0}, {10, 10}, back)->GetComponent<Image>()->color = {0.2f, 0, 0, 1};
    Box("Front", {0, 0}, {10, 10})->GetComponent<Image>()->color = {0.3f, 0, 0, 1};
    Box("Off", {0, 0}, {10, 10})->SetActive(false);
    Box("Clear", {0, 0}, {10, 10})->GetComponent<Image>()->color = Color::clear();

    std::vector<float> order;
    for (const UIDrawCommand& c : Draw())
        order.push_back(c.color.r);
    EXPECT_EQ(order, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f}));
    // A later sibling index draws later.
    back->transform()->SetAsLastSibling();
    order.clear();
    for (const UIDrawCommand& c : Draw())
        order.push_back(c.color.r);
    EXPECT_EQ(order, (std::vector<float>{0.3f, 0.1f, 0.2f, 0.5f}));
}

TEST_F(DrawCommandsTest, RoundedPanelWithShadowInScreenPixels) {
    Screen::Set(1920, 1080);
    canvas->matchWidthOrHeight = 0.5f;  // scale 2
    Image* panel = Box("Panel", {100, 100}, {200, 100})->GetComponent<Image>();
    panel->color = {0.2f, 0.3f, 0.4f, 0.5f};
    panel->cornerRadius = 12;
    panel->shadowColor = {0, 0, 0, 0.5f};
    panel->shadowOffset = {0, -4};
    panel->shadowSoftness = 10;
    panel->outlineWidth = 2;
    panel->outlineColor = Color::white();
    std::vector<UIDrawCommand> cmds = Draw();
    ASSERT_EQ(cmds.size(), 2u);
    const UIDrawCommand& shadow = cmds[0];
    const UIDrawCommand& body = cmds[1];
    ExpectRect(body.rect, {200, 200, 400, 200});
    ExpectRect(shadow.rect, {200, 192, 400, 200});
    EXPECT_FLOAT_EQ(body.cornerRadius, 24.0f);
    EXPECT_FLOAT_EQ(shadow.softness, 20.0f);
    EXPECT_EQ(shadow.color, Color(0, 0, 0, 0.25f));  // times the panel's alpha
    EXPECT_EQ(body.color, Color(0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_FLOAT_EQ(body.outlineWidth, 4.0f);
    EXPECT_FALSE(body.texture);
    EXPECT_FALSE(body.clipped);

    // A radius larger than the panel allows becomes a pill.
    panel->cornerRadius = 500;
    EXPECT_FLOAT_EQ(Draw()[1].cornerRadius, 100.0f);
}

TEST_F(DrawCommandsTest, SpriteShowsItsPartOfTheTextureAndKeepsItsShape) {
    auto tex = std::make_shared<Texture2D>(100, 50);
    auto sprite = Sprite::Create(tex, Rect{50, 0, 50, 50}, {0.5f, 0.5f});
    Image* img = Box("Icon", {0, 0}, {200, 100})->GetComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    std::vector<UIDrawCommand> cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].texture, tex);
    ExpectRect(cmds[0].uv, {0.5f, 0, 0.5f, 1});
    ExpectRect(cmds[0].rect, {50, 0, 100, 100});  // square, centred in the wide box

    // An override picture wins while it is set; a filled image shows a part.
    auto other = Sprite::Create(std::make_shared<Texture2D>(10, 10));
    img->overrideSprite = other;
    img->preserveAspect = false;
    img->type = Image::Type::Filled;
    img->fillAmount = 0.25f;
    cmds = Draw();
    EXPECT_EQ(cmds[0].texture, other->texture());
    ExpectRect(cmds[0].rect, {0, 0, 50, 100});
    ExpectRect(cmds[0].uv, {0, 0, 0.25f, 1});
}

TEST_F(DrawCommandsTest, TextIsWrappedAlignedAndRasterisedOnce) {
    // 20 px characters are 10 px wide: "hello world" (110) fits in 120, "again" goes below.
    Text* t = Label("hello world again", {100, 500}, {120, 100});
    std::vector<UIDrawCommand> cmds = Draw();
    ASSERT_EQ(t->lines().size(), 2u);
    EXPECT_EQ(t->lines()[0].text, "hello world");
    EXPECT_EQ(t->lines()[1].text, "again");
    ASSERT_EQ(cmds.size(), 2u);
    ExpectRect(cmds[0].rect, {100, 580, 110, 20});  // top-left: the first line's top at the box top
    ExpectRect(cmds[1].rect, {100, 556, 50, 20});   // one line height (24) below
    EXPECT_TRUE(cmds[0].texture);
    int renders = font->renders;
    EXPECT_EQ(renders, 2);
    Steps(5);
    Draw();
    EXPECT_EQ(font->renders, renders);  // nothing redrawn while the text stays

    // Centred: each line centred in the box, the block centred vertically.
    t->alignment = TextAnchor::MiddleCenter;
    cmds = Draw();
    ExpectRect(cmds[0].rect, {105, 552, 110, 20});  // the 44-pixel block is centred on y 550
    ExpectRect(cmds[1].rect, {135, 528, 50, 20});
    EXPECT_EQ(font->renders, renders);  // same lines, same pictures

    t->text = "hello world anew";
    cmds = Draw();
    EXPECT_EQ(font->renders, renders + 1);  // only the new line
    nlohmann::json entry;
    t->Report(entry);
    EXPECT_EQ(entry["text"], "hello world anew");
}

TEST_F(DrawCommandsTest, BestFitShrinksUntilTheTextFitsAndLongWordsBreak) {
    Text* t = Label("MAIN MENU", {0, 0}, {100, 40}, TextAnchor::MiddleCenter);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 40;
    Draw();
    // 9 characters at size s are 4.5 s wide; the line must fit 100 wide and 40 high: s = 22.
    EXPECT_EQ(t->cachedFontSize(), 22);
    ASSERT_EQ(t->lines().size(), 1u);

    Text* w = Label("abcdefghijkl", {0, 100}, {60, 200});
    Draw();
    ASSERT_EQ(w->lines().size(), 2u);
    EXPECT_EQ(w->lines()[0].text, "abcdef");

    // Without a rasteriser texts are laid out but not drawn.
    FontRasterizer::Install(nullptr);
    std::vector<UIDrawCommand> cmds = Draw();
    EXPECT_TRUE(cmds.empty());
    EXPECT_FALSE(t->lines().empty());
}

TEST_F(DrawCommandsTest, TextPixelSizeFollowsTheCanvasScale) {
    Screen::Set(1080, 1920);  // twice the reference
    Text* t = Label("Hi", {10, 10}, {200, 50});
    std::vector<UIDrawCommand> cmds = Draw();
    EXPECT_EQ(t->pixelSize(), 40);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_FLOAT_EQ(cmds[0].rect.height, 40.0f);
    EXPECT_FLOAT_EQ(cmds[0].rect.width, 40.0f);

    t->shadowColor = {0, 0, 0, 0.5f};  // drawn first, offset in canvas units
    std::vector<UIDrawCommand> shadowed = Draw();
    ASSERT_EQ(shadowed.size(), 2u);
    EXPECT_EQ(shadowed[0].color, Color(0, 0, 0, 0.5f));
    ExpectRect(shadowed[0].rect, {cmds[0].rect.x + 4, cmds[0].rect.y - 4, 40, 40});
    ExpectRect(shadowed[1].rect, cmds[0].rect);
}

TEST_F(DrawCommandsTest, ComponentsAddedOrRemovedAfterALayoutAreSeen) {
    GameObject* holder = Box("Holder", {0, 0}, {100, 100}, nullptr, false);
    EXPECT_TRUE(Draw().empty());
    Image* img = holder->AddComponent<Image>();
    ASSERT_EQ(Draw().size(), 1u);
    Object::DestroyImmediate(img);
    EXPECT_TRUE(Draw().empty());
    holder->AddComponent<Text>()->text = "label";
    ASSERT_EQ(Draw().size(), 1u);
    // A mask added later clips what is under it from then on.
    Box("Wide", {50, 50}, {300, 300}, holder);
    holder->AddComponent<RectMask2D>();
    std::vector<UIDrawCommand> cmds = Draw();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_TRUE(cmds[1].clipped);
    ExpectRect(cmds[1].clip, {0, 0, 100, 100});
    Object::DestroyImmediate(holder);
    EXPECT_TRUE(Draw().empty());
}

}  // namespace
