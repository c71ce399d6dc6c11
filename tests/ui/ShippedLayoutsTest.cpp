// The layout check over every shipped screen file, and the faults it is there to catch.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiStyleSheet.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "support/LayoutCheck.h"

using namespace engine;
using test_support::LayoutCheck;

namespace {

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v)
        s += "\n  " + l;
    return s;
}

class ShippedLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(540, 960);
        Application::SetContentRoots({TURNERY_SOURCE_DIR "/assets"});
        UiStyleSheet::Forget();
        ASSERT_TRUE(platform::TtfFontRasterizer::InstallDefault());
    }
    void TearDown() override {
        FontRasterizer::Install(nullptr);
        Application::SetContentRoots({});
        UiStyleSheet::Forget();
        Screen::Set(540, 960);
    }
    Runtime rt;
};

// Every layout in assets/ui at the five sizes, in every state its hidden elements allow. A layout that
// does not load stops the run here (strict mode).
TEST_F(ShippedLayouts, EveryLayoutPassesTheLayoutCheckAtEverySize) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TURNERY_SOURCE_DIR "/assets/ui")) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() != ".json" || p.filename() == "style.json")
            continue;
        UiLayout layout = UiLayout::Load(p.stem().string());
        ASSERT_TRUE(layout.ok()) << p;
        std::vector<std::string> problems = LayoutCheck::ProblemsAtEverySize(layout.root());
        EXPECT_TRUE(problems.empty()) << p.filename().string() << ":" << Lines(problems);
        ++checked;
    }
    EXPECT_GE(checked, 3);  // the ad overlay, the rate dialog and the demo at least
}

// The puzzle's button labels are short words that read at a glance: none of them breaks onto a second
// line at any size, with every panel shown.
TEST_F(ShippedLayouts, ThePuzzlesButtonLabelsStayOnOneLineAtEverySize) {
    for (const char* file : {"puzzle", "level-menu", "level-menu-tile"}) {
        UiLayout layout = UiLayout::Load(file);
        ASSERT_TRUE(layout.ok()) << file;
        std::vector<GameObject*> all{layout.root()};
        for (std::size_t i = 0; i < all.size(); ++i)
            for (const auto& child : all[i]->children())
                all.push_back(child.get());
        for (GameObject* g : all)
            g->SetActive(true);
        for (auto [w, h] : LayoutCheck::kSizes) {
            Screen::Set(w, h);
            Canvas::ForceUpdateCanvases();
            for (GameObject* g : all) {
                auto* text = g->GetComponent<Text>();
                if (!text || text->text.empty() || !g->GetComponentInParent<Button>())
                    continue;
                EXPECT_LE(text->lines().size(), 1u)
                    << file << " at " << w << "x" << h << ": " << g->name() << " \"" << text->text << "\" in "
                    << g->parent()->name() << " takes " << text->lines().size() << " lines";
            }
        }
    }
}

// The check finds each kind of fault it is for, on the rectangles in window pixels.
TEST_F(ShippedLayouts, TheCheckFindsWhatIsWrongWithAScreen) {
    struct Case {
        const char* what;
        const char* elements;
        const char* finds;
    };
    const Case cases[] = {
        {"off screen",
         R"([{"name": "Card", "type": "panel", "anchor": "top", "position": [0, 40], "size": [200, 100]}])",
         "Card: off screen at [170, -40, 200, 100]"},
        {"overlapping controls",
         R"([{"name": "A", "type": "button", "size": [200, 80], "text": "A"},
             {"name": "B", "type": "button", "position": [100, 0], "size": [200, 80], "text": "B"}])",
         "A [170, 440, 200, 80] overlaps B [270, 440, 200, 80]"},
        {"small target", R"([{"name": "Tiny", "type": "button", "size": [40, 80], "icon": "close"}])",
         "Tiny: a touch target of [250, 440, 40, 80] is under 48 px"},
        {"text too long",
         R"([{"name": "Title", "type": "text", "style": "title", "size": [120, 40],
              "text": "A title far too long for its box"}])",
         "Title: the text \"A title far too long for its box\" at 26 px needs"},
        {"hidden state",
         R"([{"name": "A", "type": "button", "size": [200, 80], "text": "A"},
             {"name": "B", "type": "button", "size": [200, 80], "text": "B", "active": false}])",
         "with B shown: A [170, 440, 200, 80] overlaps B"},
    };
    for (const Case& c : cases) {
        UiLayout l = UiLayout::Parse(
            std::string(R"({"canvas": {"match": 0}, "elements": )") + c.elements + "}", "check.json");
        ASSERT_TRUE(l.ok()) << c.what;
        std::vector<std::string> problems = LayoutCheck::ProblemsInEveryState(l.root());
        bool found = false;
        for (const std::string& p : problems)
            found = found || p.find(c.finds) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ":" << Lines(problems);
        l.root()->SetActive(false);
    }
    // Touch targets grow with the canvas: 48 px at 540 x 960 is 96 px at 1080 x 1920.
    UiLayout big = UiLayout::Parse(R"({"canvas": {"match": 0}, "elements": [
        {"name": "Ok", "type": "button", "size": [60, 60], "icon": "check"}]})",
                                   "check.json");
    EXPECT_TRUE(LayoutCheck::Problems(big.root()).empty());
    Screen::Set(1080, 1920);
    std::vector<std::string> at2x = LayoutCheck::Problems(big.root());
    ASSERT_EQ(at2x.size(), 0u) << "60 units are 120 px here" << Lines(at2x);
    UiLayout small = UiLayout::Parse(R"({"canvas": {"match": 0}, "elements": [
        {"name": "Ok", "type": "button", "size": [44, 44], "icon": "check"}]})",
                                     "check.json");
    EXPECT_EQ(Lines(LayoutCheck::Problems(small.root())),
              Lines({"Ok: a touch target of [496, 916, 88, 88] is under 96 px"}));
}

}  // namespace
