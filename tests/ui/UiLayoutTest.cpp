// Screens built from layout files: the element tree, rectangles, styles, icons and controls the loader
// makes, the faults it reports (each naming the file and the element) and the strict mode that stops a
// test run on the first one.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiStrict.h"
#include "engine/ui/UiStyleSheet.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
using ui_test::ExpectRect;

namespace {

// A small sheet with a made-up icon list, so the tests do not hang on the shipped look.
const char* kSheet = R"({
  "fonts": { "round": { "regular": "/nowhere/round.ttf" } },
  "icons": { "font": "round", "codepoints": "@CODEPOINTS@" },
  "colors": { "cream": "#FFF7EC", "ink": "#5A3A28", "orange": "#FF8C42" },
  "styles": {
    "panel": { "color": "cream", "radius": 20 },
    "text": { "fontSize": 24, "textColor": "ink" },
    "title": { "extends": "text", "font": "round", "fontSize": 40, "bold": true },
    "icon": { "fontSize": 36, "iconColor": "ink" },
    "button": { "color": "orange", "radius": 999, "fontSize": 30, "textColor": "#FFFFFF", "padding": 10,
                "tints": { "pressed": "#808080" } },
    "button.ink": { "extends": "button", "color": "ink" },
    "toggle": { "extends": "button", "offColor": "#999999" },
    "slider": { "track": { "height": 10, "color": "ink" }, "fill": { "color": "orange" },
                "handle": { "size": 40 } },
    "scroll": { "color": "#00000000", "padding": 0 }
  }
})";

// Fixture for the loader tests. On top of the runtime, canvas and event system from UiTest it
// holds a temporary folder and a private style sheet, so a test writes its layout as a string,
// builds it under the fixture's canvas and reads faults back from the log.
class UiLayoutTest : public ui_test::UiTest {
protected:
    // The base SetUp goes first because Build needs its canvasObject. Strict mode is off before
    // anything is parsed: a fault then becomes a log line the test can count instead of ending the
    // process. The old setting is kept for TearDown, since the switch is shared by the whole
    // process.
    void SetUp() override {
        UiTest::SetUp();
        wasStrict_ = UiStrict::enabled();
        UiStrict::Set(false);
        std::string sheet = kSheet;
        // The sheet needs a real path for its code point list, known only once the file is
        // written, so the placeholder is swapped for it here. The 12 is the length of
        // "@CODEPOINTS@" and has to change with it. The list has tabs, bare hex values and a
        // trailing comma, so the parser has to cope with that form.
        sheet.replace(sheet.find("@CODEPOINTS@"), 12,
                      dir.Write("codepoints",
                                "$map: (\n\t\"home\": e88a,\n\t\"volume_up\": e050,\n"
                                "\t\"volume_off\": e04f,\n), $map;\n"));
        sheet_ = std::make_unique<UiStyleSheet>(UiStyleSheet::Parse(sheet, "test-style.json"));
    }
    void TearDown() override {
        UiStrict::Set(wasStrict_);
        UiTest::TearDown();
    }
    // The name "test.json" is only a label, but the fault tests look for it in the log lines.
    // Results hang under the one shared canvas, so a second Build in the same test adds to what
    // the first one left there.
    UiLayout Build(const std::string& text) {
        return UiLayout::Parse(text, "test.json", canvasObject->transform(), sheet_.get());
    }
    // Gives window pixels with y growing downwards from the top edge. The path may also name parts
    // the loader makes, such as "Footer/Next/Icon".
    Rect Window(const UiLayout& l, const char* path) { return RectTransform::WindowRect(l.Find(path)); }

    test_support::TempDir dir{"ui-layout"};
    std::unique_ptr<UiStyleSheet> sheet_;
    // Overwritten in SetUp; the initial value is not what TearDown restores in a normal run.
    bool wasStrict_ = true;
};

// A fault-free screen shared by several tests, with the element types, nesting and anchor forms
// they check. The expected rectangles, paths and colours below are worked out from these numbers
// and kSheet, so a change here means working them out again.
const char* kScreen = R"({
  "elements": [
    { "name": "Header", "type": "panel", "anchor": "top", "position": [0, -20], "size": [500, 120],
      "children": [
        { "name": "Title", "type": "text", "style": "title", "stretch": [20, 10, 20, 10], "text": "Level 3" },
        { "name": "Home", "type": "icon", "anchor": "left", "position": [16, 0], "size": [60, 60], "icon": "home" }
      ] },
    { "name": "Footer", "type": "group", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
      "position": [0, 20], "size": [-40, 100],
      "children": [
        { "name": "Next", "type": "button", "anchor": "right", "size": [220, 90], "text": "Next", "icon": "home" },
        { "name": "Back", "type": "button", "style": "button.ink", "anchor": "left", "size": [90, 90],
          "icon": "home", "interactable": false }
      ] },
    { "name": "Sound", "type": "toggle", "anchor": "center", "size": [96, 96], "icon": "volume_up",
      "iconOff": "volume_off", "on": false },
    { "name": "Volume", "type": "slider", "anchor": "center", "position": [0, 150], "size": [400, 48],
      "min": 0, "max": 10, "value": 5, "wholeNumbers": true },
    { "name": "Levels", "type": "scroll", "anchor": "bottom", "position": [0, 130], "size": [500, 240],
      "cell": [100, 100], "columns": 4, "spacing": [10, 10],
      "children": [ { "name": "First", "type": "button", "size": [100, 100], "text": "1" } ] },
    { "name": "Hidden", "type": "panel", "stretch": true, "active": false }
  ]
})";

TEST_F(UiLayoutTest, BuildsTheTreeWithItsRectanglesStylesAndControls) {
    UiLayout l = Build(kScreen);
    ASSERT_TRUE(l.ok());
    Step();
    // Paths come parent first, in file order, and list only elements written in the file. Parts
    // such as "Footer/Next/Label" can be found but are not listed. A child of a scroll list sits
    // under Viewport/Content, which becomes part of its path.
    EXPECT_EQ(l.paths(), (std::vector<std::string>{"Header", "Header/Title", "Header/Home", "Footer",
                                                   "Footer/Next", "Footer/Back", "Sound", "Volume", "Levels",
                                                   "Levels/Viewport/Content/First", "Hidden"}));
    // Rectangles in window pixels (top-left origin) at 540 x 960.
    ExpectRect(Window(l, "Header"), {20, 20, 500, 120});
    // The stretch insets come off the header's edges: x is 20 + 20, y is 20 + 10, the width 500 -
    // 40 and the height 120 - 20.
    ExpectRect(Window(l, "Header/Title"), {40, 30, 460, 100});
    // Anchored to the left edge and centred in height: x is 20 + 16 and y is 20 + (120 - 60) / 2 =
    // 50.
    ExpectRect(Window(l, "Header/Home"), {36, 50, 60, 60});
    // The anchors span the canvas width, so the size of -40 is added to it: 540 - 40 = 500, which
    // the centred pivot places at x 20. The bottom edge is 20 above the window's, at 940, so the
    // top is at 840.
    ExpectRect(Window(l, "Footer"), {20, 840, 500, 100});
    // Flush with the footer's right edge: 20 + 500 - 220 = 300, and 840 + (100 - 90) / 2 = 845
    // down.
    ExpectRect(Window(l, "Footer/Next"), {300, 845, 220, 90});
    ExpectRect(Window(l, "Footer/Back"), {20, 845, 90, 90});

    // Styles: the panel's look, the title's extended text style, the button's pill and label.
    auto* header = l.Get<Image>("Header");
    // "cream" is #FFF7EC, and F7 and EC are 247 and 236. A wrong palette lookup or swapped
    // channels would show here.
    EXPECT_EQ(header->color, (Color{1.0f, 247 / 255.0f, 236 / 255.0f, 1.0f}));
    EXPECT_EQ(header->cornerRadius, 20.0f);
    auto* title = l.Get<Text>("Header/Title");
    EXPECT_EQ(title->text, "Level 3");
    // Overrides the 24 of the base "text" style, while the ink colour checked below is inherited
    // from it.
    EXPECT_EQ(title->fontSize, 40);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->font, "round");
    EXPECT_EQ(title->color, (Color{90 / 255.0f, 58 / 255.0f, 40 / 255.0f, 1.0f}));
    EXPECT_EQ(l.Get<Text>("Header/Home")->text, "\xee\xa2\x8a");  // U+E88A in the icon face
    EXPECT_EQ(l.Get<Text>("Header/Home")->font, "round");
    EXPECT_EQ(l.Get<Text>("Footer/Next/Label")->text, "Next");
    // An icon inside a button takes the button style's font size of 30, not the 36 of the "icon"
    // style.
    EXPECT_EQ(l.Get<Text>("Footer/Next/Icon")->fontSize, 30);
    // Icon and label are centred together on the button, the label left of nothing but the icon.
    Rect next = Window(l, "Footer/Next"), icon = Window(l, "Footer/Next/Icon"),
         label = Window(l, "Footer/Next/Label");
    Text* nextLabel = l.Get<Text>("Footer/Next/Label");
    // More than the padding of 10 alone, because icon and label together are narrower than the
    // padded button and the spare room is split between both sides.
    EXPECT_GT(icon.x, next.x + 10);
    EXPECT_GE(label.x, icon.xMax());
    // The gap left of the icon must equal the gap right of the text. The text's end comes from
    // preferredWidth, since the label's rectangle may be wider than its text. This holds only
    // while the text starts at the label's left edge, which the alignment check below pins down.
    EXPECT_NEAR(icon.x - next.x, next.xMax() - (label.x + nextLabel->preferredWidth()), 0.5f);
    EXPECT_EQ(nextLabel->alignment, TextAnchor::MiddleLeft);
    EXPECT_EQ(l.Get<Button>("Footer/Next")->colors.pressedColor,
              (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_FALSE(l.Get<Button>("Footer/Back")->interactable());
    EXPECT_FALSE(l.Find("Hidden")->activeSelf());

    // Wiring in code: a click on the button as laid out.
    int presses = 0;
    // The click point comes from ScreenRect, not from the WindowRect values checked above. The
    // press then goes through input and the event system, so this also shows that the laid-out
    // button can be hit.
    l.Get<Button>("Footer/Next")->onClick.AddListener([&] { ++presses; });
    Vector2 c = RectTransform::Of(l.Find("Footer/Next"))->ScreenRect().center();
    Click(c.x, c.y);
    EXPECT_EQ(presses, 1);

    // The toggle starts off (off icon shown, off colour) and flips on a click.
    auto* sound = l.Get<Toggle>("Sound");
    EXPECT_FALSE(sound->isOn());
    // Both icons exist from the start and the toggle switches which one is active, so a path to
    // either stays valid in both states.
    EXPECT_FALSE(l.Find("Sound/Icon")->activeSelf());
    EXPECT_TRUE(l.Find("Sound/IconOff")->activeSelf());
    // The style's offColor #999999 is 153 / 255 = 0.6 in each channel.
    EXPECT_EQ(l.Get<Image>("Sound")->color, (Color{0.6f, 0.6f, 0.6f, 1}));
    std::vector<bool> seen;
    sound->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Vector2 s = RectTransform::Of(l.Find("Sound"))->ScreenRect().center();
    Click(s.x, s.y);
    // Exactly one notification, carrying the new value. A second call for the same click would
    // make the list longer and fail here.
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_TRUE(l.Find("Sound/Icon")->activeSelf());
    EXPECT_FALSE(l.Find("Sound/IconOff")->activeSelf());
    EXPECT_NE(l.Get<Button>("Sound"), nullptr) << "a toggle is a button to the code that wires it";

    // The slider: range, whole numbers, its handle at the value.
    auto* volume = l.Get<Slider>("Volume");
    EXPECT_EQ(volume->value(), 5.0f);
    EXPECT_TRUE(volume->wholeNumbers());
    Rect handle = Window(l, "Volume/Handle Slide Area/Handle");
    // The value 5 is halfway through the range 0 to 10, so the handle's centre falls on the
    // slider's centre.
    EXPECT_NEAR(handle.center().x, Window(l, "Volume").center().x, 0.5f);
    EXPECT_NEAR(handle.width, 40.0f, 1e-3f);

    // The scroll list holds the file's children in its content grid, where code adds its own.
    auto* levels = l.Get<ScrollRect>("Levels");
    // Must stop the test on null, because the next line goes through content.
    ASSERT_NE(levels->content.get(), nullptr);
    EXPECT_EQ(l.Find("Levels/Viewport/Content/First")->parent(), levels->content->gameObject());
}

// Every fault names the file and the element in one error line, and the screen is still built.
TEST_F(UiLayoutTest, FaultsNameTheFileAndTheElement) {
    struct Case {
        const char* what;
        const char* elements;
        const char* element;  // named in the line
        const char* says;
    };
    // Each entry holds a single fault, as the loop below demands exactly one error line. "text" is
    // a valid key on a button but not on a panel. In "name of a part" the button's own text
    // already makes a child called Label, so a child of that name in the file collides with it.
    const Case cases[] = {
        {"unknown key", R"([{"name": "A", "type": "panel", "size": [10, 10], "colour": "red"}])", "\"A\"",
         "unknown key \"colour\""},
        {"key of another type", R"([{"name": "A", "type": "panel", "size": [10, 10], "text": "x"}])", "\"A\"",
         "unknown key \"text\""},
        {"unknown type", R"([{"name": "A", "type": "knob", "size": [10, 10]}])", "\"A\"", "unknown type"},
        {"unknown style", R"([{"name": "A", "type": "panel", "style": "fancy", "size": [10, 10]}])", "\"A\"",
         "unknown style \"fancy\""},
        {"unknown icon", R"([{"name": "A", "type": "icon", "icon": "hoem", "size": [10, 10]}])", "\"A\"",
         "unknown icon \"hoem\""},
        {"duplicate name",
         R"([{"name": "P", "type": "group", "stretch": true, "children": [
              {"name": "B", "type": "panel", "size": [10, 10]}, {"name": "B", "type": "panel", "size": [10, 10]}]}])",
         "\"P/B\"", "a second element of this name"},
        {"name of a part", R"([{"name": "B", "type": "button", "size": [100, 60], "text": "Go", "children": [
              {"name": "Label", "type": "text", "stretch": true}]}])",
         "\"B/Label\"", "a second element of this name"},
        {"no name", R"([{"type": "panel", "size": [10, 10]}])", "(element)", "needs a \"name\""},
        {"no rectangle", R"([{"name": "A", "type": "panel"}])", "\"A\"", "bad rectangle"},
        {"stretch and size", R"([{"name": "A", "type": "panel", "stretch": 4, "size": [10, 10]}])", "\"A\"",
         "bad rectangle"},
        {"anchor out of range",
         R"([{"name": "A", "type": "panel", "anchorMin": [0, 0], "anchorMax": [1.5, 1], "size": [0, 0]}])",
         "\"A\"", "bad rectangle"},
        {"anchors crossed",
         R"([{"name": "A", "type": "panel", "anchorMin": [0.8, 0], "anchorMax": [0.2, 1], "size": [0, 0]}])",
         "\"A\"", "bad rectangle"},
        {"no area", R"([{"name": "A", "type": "panel", "anchor": "top", "size": [100, 0]}])", "\"A\"",
         "has no area"},
        {"unknown anchor", R"([{"name": "A", "type": "panel", "anchor": "middle", "size": [10, 10]}])",
         "\"A\"", "unknown \"anchor\""},
        {"button without text or icon", R"([{"name": "A", "type": "button", "size": [100, 60]}])", "\"A\"",
         "needs a \"text\" or an \"icon\""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, opened before Build, so the count below covers this case
        // alone.
        test_support::LogCapture log;
        UiLayout l = Build(std::string(R"({"elements": )") + c.elements + "}");
        EXPECT_FALSE(l.ok()) << c.what;
        std::vector<std::string> errors = log.Errors();
        // More than one line would mean that one mistake sets off follow-on faults. The assertion
        // also guards the errors[0] reads below.
        ASSERT_EQ(errors.size(), 1u) << c.what << ": " << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("test.json"), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find(c.element), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << c.what << ": " << errors[0];
        Transform* t = canvasObject->transform();
        // The cases share one canvas, so its children are removed before the next one. Counting
        // upwards relies on Destroy leaving the child list in place until the frame run by Step;
        // if children left at once, the loop would skip some.
        for (int i = 0; i < t->childCount(); ++i)
            Destroy(t->GetChild(i)->gameObject());
        Step();
    }
}

TEST_F(UiLayoutTest, FaultsInTheFileAsAWholeAreReportedToo) {
    std::string many = R"({"elements": [)";
    // The <= makes one element more than the limit: with 2000 allowed, E0 to E2000 are 2001. At
    // about 50 bytes each the text is near 100 KB, below the byte limit, so the element count is
    // what gets reported.
    for (int i = 0; i <= UiLayout::kMaxElements; ++i)
        many += std::string(i ? "," : "") + R"({"name": "E)" + std::to_string(i) +
                R"(", "type": "group", "size": [1, 1]})";
    many += "]}";
    // The oversized text is 300000 spaces plus the 16 characters of the object, which gives the
    // 300016 in the message. The nested one is only 10000 bytes, so it passes the size limit and
    // is caught by its depth.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"canvas": {"scale": 2}, "elements": []})", "test.json: \"canvas\": unknown key \"scale\""},
        {R"({"canvas": {"match": 2}, "elements": []})", "test.json: \"canvas\": \"match\" must be"},
        {R"({"elements": [], "theme": "dark"})", "test.json: unknown key \"theme\""},
        {R"({"canvas": {}})", "test.json: no \"elements\""},
        {"{ not json", "test.json: not JSON (damaged or cut short)"},
        {"", "test.json: empty"},
        {"[1]", "test.json: not a JSON object"},
        // Bounded before parsing: a huge file (a 14.5 MB one took 90 s) and one nested without end.
        {std::string(300000, ' ') + R"({"elements": []})", "300016 bytes, more than the 262144"},
        {std::string(5000, '[') + std::string(5000, ']'), "nested more than 32 levels deep"},
        {many, "more than 2000 elements; the rest are left out"},
    };
    // Nothing is cleared between cases, unlike in the test above: only the last text has elements
    // to build.
    for (const auto& [text, says] : cases) {
        test_support::LogCapture log;
        // Messages show the first 80 characters, as some of these texts are hundreds of kilobytes
        // long.
        EXPECT_FALSE(Build(text).ok()) << text.substr(0, 80);
        ASSERT_EQ(log.Errors().size(), 1u) << text.substr(0, 80);
        EXPECT_NE(log.Errors()[0].find(says), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(UiLayoutTest, AMissingOrMistypedElementIsAFaultAndAVisibleStandInTakesItsPlace) {
    UiLayout l = Build(kScreen);
    ASSERT_TRUE(l.ok());
    // Opened after the clean build, so the three errors counted at the end come from the lookups
    // alone.
    test_support::LogCapture log;
    Button* missing = l.Get<Button>("Footer/Nxet");
    ASSERT_NE(missing, nullptr);
    missing->onClick.AddListener([] {});  // wiring a missing element does not crash
    // The stand-in lives in the layout where the element should be, is shown, names what is missing,
    // and is what the path gives from now on (asked again: the same one, no second fault).
    EXPECT_TRUE(missing->gameObject()->isLive());
    EXPECT_EQ(l.Find("Footer/Nxet"), missing->gameObject());
    EXPECT_TRUE(missing->gameObject()->activeInHierarchy());
    const Text* label = missing->gameObject()->GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "missing: Footer/Nxet");
    EXPECT_NE(missing->gameObject()->GetComponent<Image>(), nullptr);
    EXPECT_EQ(l.Get<Button>("Footer/Nxet"), missing);
    // Of another kind: the stand-in covers the element that is there.
    Slider* slider = l.Get<Slider>("Footer/Next");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->transform()->parent()->gameObject(), l.Find("Footer/Next"));
    // A whole branch missing: its parts are made on the way, so a later path below them finds them.
    GameObject* leaf = l.GetObject("Gone/Deeper/Leaf");
    EXPECT_EQ(l.Find("Gone/Deeper/Leaf"), leaf);
    EXPECT_EQ(l.Find("Gone/Deeper"), leaf->transform()->parent()->gameObject());
    // One line per failed lookup: the repeated "Footer/Nxet" adds none, and "Gone/Deeper/Leaf"
    // counts once although several levels were made for it.
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_NE(log.Errors()[0].find("test.json: \"Footer/Nxet\": is not in the layout"), std::string::npos)
        << log.Errors()[0];
    EXPECT_NE(log.Errors()[1].find("\"Footer/Next\": is not a Slider"), std::string::npos) << log.Errors()[1];
    // It was true after loading: a failed lookup also marks the layout as faulty, so ok() can
    // change after the build.
    EXPECT_FALSE(l.ok());
}

TEST_F(UiLayoutTest, StrictModeStopsTheRunWithExitCodeOne) {
    // This style starts the test program again for the child process instead of only forking, so
    // the fixture's SetUp runs there too and turns strict mode off. That is why each block turns
    // it on itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, so strict mode stays off in this process. The last argument is
    // a regular expression matched against what the child writes to stderr.
    EXPECT_EXIT(
        {
            UiStrict::Set(true);
            Build(R"({"elements": [{"name": "Card", "type": "panel", "size": [10, 10], "colour": "red"}]})");
        },
        ::testing::ExitedWithCode(1), "test.json: \"Card\": unknown key \"colour\"");
    // kScreen loads without a fault even in strict mode, so here it is the lookup that ends the
    // process.
    EXPECT_EXIT(
        {
            UiStrict::Set(true);
            Build(kScreen).Get<Button>("Footer/Nxet");
        },
        ::testing::ExitedWithCode(1), "\"Footer/Nxet\": is not in the layout");
}

TEST_F(UiLayoutTest, StylesExtendTheirBaseAndSheetFaultsAreReported) {
    const UiStyle* ink = sheet_->Find("button.ink");
    ASSERT_NE(ink, nullptr);
    EXPECT_EQ(ink->radius, 999.0f);  // from "button"
    // ColorNamed takes a palette name or, as on the next line, a hex value. It returns something
    // to dereference, so a name missing from the sheet must not be used here.
    EXPECT_EQ(ink->color, *sheet_->ColorNamed("ink"));
    EXPECT_EQ(ink->tints.pressedColor, *sheet_->ColorNamed("#808080"));

    struct Case {
        const char* what;
        const char* sheet;
        const char* says;
    };
    // "#F00" is refused because the palette does not take the three-digit form. In "loop" the two
    // styles extend each other, so following the bases must come to an end by itself.
    const Case cases[] = {
        {"unknown key", R"({"styles": {"a": {"colour": "#FFFFFF"}}})", "\"a\": unknown key \"colour\""},
        {"unknown colour", R"({"styles": {"a": {"color": "sunset"}}})", "\"a.color\": unknown colour"},
        {"unknown face", R"({"styles": {"a": {"font": "comic"}}})", "\"a.font\": unknown font face"},
        {"unknown base", R"({"styles": {"a": {"extends": "b"}}})", "\"a\": extends an unknown style"},
        {"loop", R"({"styles": {"a": {"extends": "b"}, "b": {"extends": "a"}}})", "extends itself"},
        {"bad palette", R"({"colors": {"red": "#F00"}})", "\"colors.red\": expected"},
        {"unknown section", R"({"colours": {}})", "unknown key \"colours\""},
    };
    for (const Case& c : cases) {
        test_support::LogCapture log;
        UiStyleSheet::Parse(c.sheet, "sheet.json");
        // Looser than the layout tests: a sheet fault may log more than one line, and only the
        // first is checked.
        ASSERT_FALSE(log.Errors().empty()) << c.what;
        EXPECT_NE(log.Errors()[0].find("sheet.json: "), std::string::npos)
            << c.what << ": " << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(c.says), std::string::npos) << c.what << ": " << log.Errors()[0];
    }
}

TEST_F(UiLayoutTest, LoadFindsTheFileInTheContentFoldersAndMakesItsCanvas) {
    std::filesystem::create_directories(dir.path() / "ui");
    // Load is given no sheet in this test, so the look has to come from the style.json in the
    // content folder. The card's colour below proves that it did.
    dir.Write("ui/style.json", R"({"styles": {"panel": {"color": "#102030"}}})");
    dir.Write("ui/pause.json", R"({"canvas": {"reference": [1280, 720], "match": 1, "sortOrder": 7},
        "elements": [{"name": "Card", "type": "panel", "size": [200, 100]}]})");
    // The first folder does not exist, so the search has to go on to the second.
    Application::SetContentRoots({(dir.path() / "missing").string(), dir.str()});
    // Without a parent, Load makes its own root, named after the file and carrying a Canvas set
    // from the "canvas" section.
    UiLayout l = UiLayout::Load("pause");
    EXPECT_TRUE(l.ok());
    ASSERT_NE(l.root(), nullptr);
    EXPECT_EQ(l.root()->name(), "pause");
    auto* c = l.root()->GetComponent<Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->referenceResolution, Vector2(1280, 720));
    EXPECT_EQ(c->sortOrder, 7);
    EXPECT_EQ(l.Get<Image>("Card")->color, (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
    EXPECT_EQ(l.file(), dir / "ui/pause.json");

    test_support::LogCapture log;
    UiLayout none = UiLayout::Load("nothing", canvasObject->transform());
    EXPECT_FALSE(none.ok());
    // With a parent given, root() is that parent even when the file is missing, so the caller
    // still gets an object to work with.
    EXPECT_EQ(none.root(), canvasObject);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("ui/nothing.json: the layout file is missing"), std::string::npos);
    // Content roots and the current sheet outlive the test. Both are reset so that later tests do
    // not read from this temporary folder or keep its sheet.
    Application::SetContentRoots({});
    UiStyleSheet::Forget();
}

// The shipped sheet: read cleanly (a fault would stop this test run), a default style for every type,
// and the icons the screens name in the Material Design icon font's list, each drawn as a real glyph.
TEST(ShippedStyleSheet, HasEveryDefaultStyleAndTheGamesIcons) {
    Application::SetContentRoots({TURNERY_SOURCE_DIR "/assets"});
    // Drops a sheet an earlier test may have left, so that Current reads the one under the roots
    // just set.
    UiStyleSheet::Forget();
    // The fault count runs on across tests in the process, so it is compared with its value before
    // the read and not with zero.
    const int before = UiStrict::count();
    const UiStyleSheet& sheet = UiStyleSheet::Current();
    EXPECT_EQ(UiStrict::count(), before);
    // An element without a "style" takes the style named after its type, so these names must match
    // the loader's type names.
    for (const char* type : {"panel", "image", "text", "icon", "button", "toggle", "slider", "scroll"})
        EXPECT_NE(sheet.Find(type), nullptr) << type;
    auto font = platform::TtfFontRasterizer::Create();
    ASSERT_TRUE(font);
    // A letter is not in the icon font: it comes out as the font's box for a missing glyph.
    std::shared_ptr<Texture2D> missing = font->RenderFace(sheet.iconFace(), "A", 48, false);
    ASSERT_TRUE(missing);
    for (const char* icon :
         {"home",         "replay",     "navigate_next", "arrow_back",   "settings",   "volume_up",
          "volume_off",   "music_note", "music_off",     "vibration",    "lock",       "lock_open",
          "photo_camera", "star",       "star_border",   "help_outline", "close",      "undo",
          "redo",         "palette",    "zoom_in",       "zoom_out",     "check",      "skip_next",
          "thumb_up",     "favorite",   "brush",         "auto_awesome", "play_arrow", "pause",
          "menu",         "grid_view",  "emoji_events"}) {
        std::optional<std::string> glyph = sheet.Icon(icon);
        // Stops before the dereference below when the icon is not in the code point list.
        ASSERT_TRUE(glyph.has_value()) << icon;
        std::shared_ptr<Texture2D> t = font->RenderFace(sheet.iconFace(), *glyph, 48, false);
        ASSERT_TRUE(t) << icon;
        // An icon listed but absent from the font would draw the same box as the letter above. The
        // comparison works only while both are rendered with the same face, size and weight.
        EXPECT_NE(t->pixels32(), missing->pixels32()) << icon << " has no glyph in the icon font";
    }
    EXPECT_EQ(sheet.iconFace(), "icons");
    Application::SetContentRoots({});
    UiStyleSheet::Forget();
}

}  // namespace
