/*
 * Feeds simulated mouse and touch input through whole frames and checks what the elements under
 * the pointer make of it: hover, press and click events, button tints and slider values. The tests
 * build objects on the fixture's canvas, send input with MoveTo, Press, Release, Click or a Step
 * callback, then read the outcome. Where event order matters, Record routes an object's events
 * into a shared log, and Take empties it, so each expectation covers just what happened since the
 * previous Take.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIFactory.h"

using namespace engine;

namespace {

class EventSystemTest : public ui_test::UiTest {
protected:
    // Logs every pointer event `go` receives as "<event> <name>".
    void Record(GameObject* go) {
        EventTrigger* t = go->AddComponent<EventTrigger>();
        const std::pair<EventTriggerType, const char*> kinds[] = {{EventTriggerType::PointerEnter, "enter"},
                                                                  {EventTriggerType::PointerExit, "exit"},
                                                                  {EventTriggerType::PointerDown, "down"},
                                                                  {EventTriggerType::PointerUp, "up"},
                                                                  {EventTriggerType::PointerClick, "click"}};
        for (auto [kind, label] : kinds) {
            // Built here and captured by value, because the trigger keeps the callback long after
            // this loop variable is gone.
            std::string entry = std::string(label) + " " + go->name();
            t->AddEntry(kind, [this, entry](PointerEventData&) { log.push_back(entry); });
        }
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // The listener holds a reference to `clicks`, so the caller's counter has to outlive the last
    // click sent to the button. No targetGraphic is set; the tint test relies on the button
    // finding the Image on its own object.
    Button* MakeButton(const std::string& name, Vector2 pos, int& clicks) {
        GameObject* go = Box(name, pos, {100, 100});
        Button* b = go->AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    using Log = std::vector<std::string>;
    // One log for all recorded objects, so the order of events between a parent and its child can
    // be checked too.
    Log log;
};

TEST_F(EventSystemTest, EnterAndExitComeInPairsAlongTheHierarchy) {
    GameObject* panel = Box("Panel", {0, 0}, {300, 300});
    // A child's position counts from its parent's corner: the button covers 50..150 on both axes,
    // so (60, 60) is inside both objects and (200, 200) on the panel alone.
    GameObject* button = Box("Button", {50, 50}, {100, 100}, panel);
    Record(panel);
    Record(button);

    MoveTo(200, 200);
    EXPECT_EQ(Take(), (Log{"enter Panel"}));
    MoveTo(60, 60);  // onto the button, still on the panel
    EXPECT_EQ(Take(), (Log{"enter Button"}));
    MoveTo(70, 70);  // moving within sends nothing
    EXPECT_EQ(Take(), (Log{}));
    MoveTo(200, 200);
    EXPECT_EQ(Take(), (Log{"exit Button"}));
    MoveTo(400, 400);
    EXPECT_EQ(Take(), (Log{"exit Panel"}));
    MoveTo(60, 60);  // straight from outside onto the button: innermost first
    EXPECT_EQ(Take(), (Log{"enter Button", "enter Panel"}));
    MoveTo(400, 400);
    EXPECT_EQ(Take(), (Log{"exit Button", "exit Panel"}));

    // An object hidden under the pointer just stops being hovered; showing it again enters again.
    MoveTo(60, 60);
    Take();
    // The panel stays hovered throughout this part, so it logs nothing when the button vanishes
    // and returns.
    button->SetActive(false);
    MoveTo(61, 61);
    EXPECT_EQ(Take(), (Log{}));
    button->SetActive(true);
    MoveTo(62, 62);
    EXPECT_EQ(Take(), (Log{"enter Button"}));
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedElement) {
    int a = 0, b = 0;
    MakeButton("A", {0, 0}, a);
    MakeButton("B", {200, 0}, b);

    Click(50, 50);
    EXPECT_EQ(a, 1);
    Press(50, 50);
    Release(250, 50);  // let go over B
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Leaving does not cancel a press: what decides is the element under the pointer at the
    // release, so `a` goes from 1 to 2.
    Press(50, 50);
    MoveTo(400, 400);  // away and back while held
    MoveTo(60, 60);
    Release(60, 60);
    EXPECT_EQ(a, 2);
    Press(400, 400);  // pressed on nothing, released over A
    Release(50, 50);
    EXPECT_EQ(a, 2);
    // Press and release within one frame still clicks.
    Step([] {
        // All three changes arrive in the same frame and the button is up again by its end;
        // looking just at the held state would miss the click.
        Input::MouseMove(250, 50);
        Input::MouseButton(0, true);
        Input::MouseButton(0, false);
    });
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, DownUpAndClickOrderOnTheTouchScreenAndTheFingerLeavesAfterwards) {
    GameObject* go = Box("Key", {0, 0}, {100, 100});
    Record(go);
    Step([] { Input::TouchDown(1, 40, 40); });
    EXPECT_EQ(Take(), (Log{"enter Key", "down Key"}));
    Step([] { Input::TouchUp(1, 40, 40); });
    // A lifted finger hovers over nothing, so the exit follows the click without any move. A mouse
    // released in place stays over the element.
    EXPECT_EQ(Take(), (Log{"up Key", "click Key", "exit Key"}));
    // A tap that lands and lifts between two frames is seen over two frames.
    Step([] {
        Input::TouchDown(2, 40, 40);
        Input::TouchUp(2, 40, 40);
    });
    // No new input here: this frame has to deliver the lift that was held back while the first one
    // handled the landing.
    Step();
    EXPECT_EQ(Take(), (Log{"enter Key", "down Key", "up Key", "click Key", "exit Key"}));
}

TEST_F(EventSystemTest, ClickListenersCanAllBeRemovedAndANonInteractableButtonIgnoresClicks) {
    int clicks = 0, other = 0;
    Button* b = MakeButton("Play", {0, 0}, clicks);
    b->onClick.AddListener([&other] { ++other; });
    Click(50, 50);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
    b->set_interactable(false);
    Click(50, 50);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    b->set_interactable(true);
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&other] { other += 10; });
    Click(50, 50);
    EXPECT_EQ(clicks, 1);
    // 1 from the first click plus 10 from the last. It would be 12 if the disabled button had
    // passed its click on, or if the removed listener were still attached.
    EXPECT_EQ(other, 11);
}

TEST_F(EventSystemTest, ButtonTintFadesThroughItsStatesAndKeepsTheImagesOwnColour) {
    int clicks = 0;
    Button* b = MakeButton("Tinted", {0, 0}, clicks);
    Image* img = b->GetComponent<Image>();
    img->color = {0.2f, 0.4f, 0.6f, 1.0f};  // the game's own colour
    b->colors.highlightedColor = {0.8f, 0.8f, 0.8f, 1.0f};
    b->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    b->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.4f};
    b->colors.fadeDuration = 0.1f;
    Step();
    EXPECT_EQ(img->tintColor(), Color::white());

    MoveTo(50, 50);  // hover: the fade has begun
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Highlighted);
    // One more frame leaves the tint between 1.0 and 0.8, which tells a fade from a jump.
    Step();
    float r = img->tintColor().r;
    EXPECT_LT(r, 1.0f);
    EXPECT_GT(r, 0.8f);
    Steps(6);  // past 0.1 s
    EXPECT_EQ(img->tintColor(), Color(0.8f, 0.8f, 0.8f, 1.0f));
    // The drawn colour is the image's colour times the tint, channel by channel: 0.2 x 0.8 = 0.16.
    // Keeping the two apart lets the tint return to white with the game's colour intact.
    EXPECT_EQ(img->drawColor(), Color(0.16f, 0.32f, 0.48f, 1.0f));
    EXPECT_EQ(img->color, Color(0.2f, 0.4f, 0.6f, 1.0f));

    Press(50, 50);
    Steps(7);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(img->tintColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    Release(50, 50);
    Steps(7);
    // The pointer is still over the button, so a release leads back to the highlighted tint, not
    // to white.
    EXPECT_EQ(img->tintColor(), Color(0.8f, 0.8f, 0.8f, 1.0f));
    MoveTo(300, 300);
    Steps(7);
    EXPECT_EQ(img->tintColor(), Color::white());
    b->set_interactable(false);
    Steps(7);
    EXPECT_EQ(img->tintColor(), Color(0.5f, 0.5f, 0.5f, 0.4f));
}

TEST_F(EventSystemTest, DraggingASliderChangesItsValueAndTellsTheListeners) {
    // Centred, 400 x 48: the handle travels from x 94 to x 446 (352 pixels) at y 480.
    Slider* s = UIFactory::CreateSlider(canvasObject->transform(), "Finish", 0.0f, 10.0f, 0.0f);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });

    Press(94 + 0.25f * 352, 480);  // on the track: jumps there
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    MoveTo(94 + 0.75f * 352, 480);
    EXPECT_FLOAT_EQ(s->value(), 7.5f);
    MoveTo(700, 470);  // past the end
    EXPECT_FLOAT_EQ(s->value(), 10.0f);
    Release(700, 470);
    // One call for each change of value; the release at the end does not repeat the 10.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10.0f}));

    // Taking the handle a little off its centre does not make it jump; it then follows the pointer.
    Step();
    ui_test::ExpectRect(s->handleRect->ScreenRect(), {422, 456, 48, 48});
    // At value 10 the handle's centre is at x 446, so this grabs it 6 pixels to the left. The drag
    // keeps that offset: the pointer at 352 puts the centre at 358, which is 264 of the 352
    // pixels, or 7.5.
    Press(440, 480);
    EXPECT_FLOAT_EQ(s->value(), 10.0f);
    MoveTo(94 + 0.75f * 352 - 6, 480);
    EXPECT_FLOAT_EQ(s->value(), 7.5f);
    Release(94 + 0.75f * 352 - 6, 480);

    // Rounds the current value at once, 7.5 to 8. The press further down lands on 3.2 and is heard
    // as 3.
    s->set_wholeNumbers(true);
    EXPECT_FLOAT_EQ(s->value(), 8.0f);
    heard.clear();
    Press(94 + 0.32f * 352, 480);
    Release(94 + 0.32f * 352, 480);
    EXPECT_EQ(heard, (std::vector<float>{3.0f}));

    s->SetValueWithoutNotify(5.0f);  // code that sets without telling
    s->set_value(50.0f);             // clamped, told
    EXPECT_EQ(heard, (std::vector<float>{3.0f, 10.0f}));
    s->set_interactable(false);
    // x 100 lies near the low end of the track, so a value still at 10 shows that the press was
    // ignored.
    Press(100, 480);
    Release(100, 480);
    EXPECT_FLOAT_EQ(s->value(), 10.0f);
}

TEST_F(EventSystemTest, AButtonMadeFromATemplateTintsItsOwnImage) {
    std::shared_ptr<GameObject> tmpl = GameObject::CreateTemplate("Tile");
    RectTransform* rt = RectTransform::Of(tmpl.get());
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {100, 100};
    Image* img = tmpl->AddComponent<Image>();
    Button* b = tmpl->AddComponent<Button>();
    b->targetGraphic = img;
    // Without a fade the tint reaches its target in the frame of the move, so no extra Steps are
    // needed.
    b->colors.fadeDuration = 0.0f;
    b->colors.highlightedColor = {0.5f, 0.5f, 0.5f, 1};

    GameObject* copy = Instantiate(*tmpl, canvasObject->transform());
    int clicks = 0;
    copy->GetComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    MoveTo(50, 50);
    EXPECT_EQ(copy->GetComponent<Image>()->tintColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(img->tintColor(), Color::white());
    // The template's button points at the template's image. The copy has to point at its own, or
    // hovering over it would tint the template.
    EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic.get(), copy->GetComponent<Image>());
    Click(50, 50);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
