// The back key (Escape, a phone's back button): only the topmost open thing answers, one per press, and
// a topmost thing that cannot close yet holds the key from everything beneath it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "support/FrameStepper.h"
#include "support/FreshProcess.h"

using namespace engine;

namespace {

// A screen that handles the back key itself, beneath whatever is open over it.
class ScreenBeneath : public Behaviour {
    ENGINE_COMPONENT(ScreenBeneath)

public:
    std::vector<bool>* seen = nullptr;
    void Update() override {
        if (Input::GetKeyDown("escape"))
            seen->push_back(BackKey::Unclaimed());
    }
};

class BackKeys : public ::testing::Test {
protected:
    // An open thing at `order` that, on the back key, notes its name and closes (goes inactive).
    BackKey* Open(const std::string& name, int order, bool ready = true) {
        GameObject* go = GameObject::Create(name);
        auto* key = go->AddComponent<BackKey>();
        key->order = order;
        if (!ready)
            key->ready = [] { return false; };
        key->onBack = [this, name, go] {
            closed.push_back(name);
            go->SetActive(false);
        };
        return key;
    }
    void Press(const char* key = "escape") {
        stepper.Step([key] { Input::Key(key, true); });
        stepper.Step([key] { Input::Key(key, false); });
    }

    test_support::FreshProcess fresh;
    Runtime rt;
    test_support::FrameStepper stepper{rt, test_support::FrameStepper::Input::NewFrame};
    std::vector<std::string> closed;
};

TEST_F(BackKeys, EachPressClosesTheTopmostOpenThingOnly) {
    // Made in an order unlike the stack, so the order they run in is not the order they are stacked in.
    Open("panel", 10);
    Open("dialog", 29000);
    Open("card", 20);
    stepper.Step();
    Press();
    EXPECT_EQ(closed, (std::vector<std::string>{"dialog"}));
    Press("ac back");
    Press();
    EXPECT_EQ(closed, (std::vector<std::string>{"dialog", "card", "panel"}));
    Press();  // nothing open: nothing happens
    EXPECT_EQ(closed.size(), 3u);
    stepper.Step([] { Input::Key("space", true); });
    EXPECT_EQ(closed.size(), 3u);
}

TEST_F(BackKeys, ATopmostThingThatCannotCloseYetHoldsTheKeyFromWhatIsBeneath) {
    Open("panel", 10);
    BackKey* ad = Open("advertisement", 30000, false);
    stepper.Step();
    Press();
    EXPECT_TRUE(closed.empty());
    ad->ready = [] { return true; };
    Press();
    EXPECT_EQ(closed, (std::vector<std::string>{"advertisement"}));
}

TEST_F(BackKeys, AScreenBeneathSeesTheKeyOnlyWhenNothingOpenTookIt) {
    // What a screen that handles the key itself reads in its own Update, after the BackKeys have run.
    std::vector<bool> seen;
    Open("dialog", 10);
    stepper.Step();
    GameObject::Create("screen")->AddComponent<ScreenBeneath>()->seen = &seen;  // runs after the dialog
    stepper.Step();
    Press();  // the dialog closes: the screen leaves the press alone
    Press();  // nothing open: the screen takes it
    EXPECT_EQ(closed, (std::vector<std::string>{"dialog"}));
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
