/*
 * Checks which elements a screen point hits and in what order, from the topmost down, and whether
 * a pointer counts as being over the interface. Most tests build overlapping boxes and ask through
 * HitsAt, which needs no pointer input; the last one moves a mouse and a finger and asks the event
 * system itself.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class RaycastTest : public ui_test::UiTest {
protected:
    // Returns the names in the order of the raycast results, so a comparison checks the stacking
    // as well as the hits. The tests call it straight after building or changing objects, without
    // a Step of their own.
    std::vector<std::string> HitsAt(float x, float y) {
        std::vector<RaycastResult> results;
        EventSystem::RaycastAllAt({x, y}, results);
        std::vector<std::string> names;
        for (const RaycastResult& r : results)
            names.push_back(r.gameObject->name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(RaycastTest, OnlyRaycastTargetsOfLiveObjectsAreHitTopmostFirst) {
    Box("Back", {0, 0}, {540, 960});
    GameObject* card = Box("Card", {100, 100}, {200, 200});
    GameObject* label = Box("Label", {0, 0}, {200, 200}, card, false);
    label->AddComponent<Text>()->text = "a label";  // texts do not take the pointer
    // This box and the next two cover 150..350, so both (160, 160) and (260, 260) lie inside all
    // three. Each is ruled out in a different way: by its raycast flag, an inactive object and a
    // disabled image.
    Box("Overlay", {150, 150}, {200, 200})->GetComponent<Image>()->raycastTarget = false;
    Box("Hidden", {150, 150}, {200, 200})->SetActive(false);
    Box("Switched off", {150, 150}, {200, 200})->GetComponent<Image>()->set_enabled(false);
    Box("Badge", {150, 150}, {40, 40}, card);  // at 250..290 on screen

    EXPECT_EQ(HitsAt(160, 160), (Names{"Card", "Back"}));
    EXPECT_EQ(HitsAt(260, 260), (Names{"Badge", "Card", "Back"}));
    EXPECT_EQ(HitsAt(50, 50), (Names{"Back"}));
    EXPECT_EQ(HitsAt(600, 50), (Names{}));  // off the screen

    // The raycaster alone answers the same, for code that tests a point against one canvas.
    PointerEventData e(events);
    e.position = {160, 160};
    std::vector<RaycastResult> results;
    canvasObject->GetComponent<GraphicRaycaster>()->Raycast(e, results);
    // ASSERT rather than EXPECT, because the next line indexes into the results.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject, card);
}

TEST_F(RaycastTest, AHigherSortOrderCanvasIsHitFirstWhateverTheCreationOrder) {
    Box("Low", {0, 0}, {300, 300});
    GameObject* top = GameObject::Create("Popup");
    RectTransform::Of(top);
    top->AddComponent<Canvas>()->sortOrder = 10;
    top->AddComponent<GraphicRaycaster>();
    Box("High", {0, 0}, {300, 300}, top);
    // The older canvas now outranks the popup, 20 against 10, so Low comes first; at 0 the order
    // turns round.
    canvas->sortOrder = 20;
    EXPECT_EQ(HitsAt(10, 10), (Names{"Low", "High"}));
    canvas->sortOrder = 0;
    EXPECT_EQ(HitsAt(10, 10), (Names{"High", "Low"}));
}

TEST_F(RaycastTest, WhatAMaskClipsAwayIsNotHit) {
    GameObject* view = Box("View", {0, 0}, {100, 100}, nullptr, false);
    view->AddComponent<RectMask2D>();
    Box("Item", {50, 50}, {200, 200}, view);
    // Item covers 50..250 but the view ends at 100, so just its 50..100 corner can be hit. (150,
    // 150) is inside Item and outside the view.
    EXPECT_EQ(HitsAt(75, 75), (Names{"Item"}));
    EXPECT_EQ(HitsAt(150, 150), (Names{}));
}

TEST_F(RaycastTest, PointerOverUserInterfaceFollowsMouseAndFirstTouch) {
    Box("Button", {0, 0}, {100, 100});
    EXPECT_FALSE(events->IsPointerOverGameObject());  // no pointer yet
    MoveTo(50, 50);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::current(), events);
    MoveTo(300, 300);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    // The mouse was left at (300, 300), clear of the button, so a true answer without an argument
    // can come from the finger alone.
    Step([] { Input::TouchDown(7, 20, 20); });
    EXPECT_TRUE(events->IsPointerOverGameObject());  // the finger, not the mouse
    EXPECT_TRUE(events->IsPointerOverGameObject(7));
    EXPECT_FALSE(events->IsPointerOverGameObject(-1));
    EXPECT_FALSE(events->IsPointerOverGameObject(3));  // no such finger
}

}  // namespace
