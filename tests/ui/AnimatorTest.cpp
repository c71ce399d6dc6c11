#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/Animator.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// A chisel button with the two states of the carving screen: "Select" grows it and lights it up,
// "Unselect" brings it back.
class AnimatorTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = Box("Chisel", {0, 0}, {100, 100});
        image = button->GetComponent<Image>();
        image->color = {0.5f, 0.5f, 0.5f, 1};
        anim = button->AddComponent<Animator>();
        Animator::State select;
        select.name = "Select";
        select.duration = 0.2f;
        select.scale = Vector3{1.2f, 1.2f, 1.0f};
        select.color = Color{1, 1, 1, 1};
        select.ease = Animator::Ease::Linear;
        anim->AddState(select);
        Animator::State unselect;
        unselect.name = "Unselect";
        unselect.duration = 0.1f;
        unselect.scale = Vector3{1, 1, 1};
        unselect.color = Color{0.5f, 0.5f, 0.5f, 1};
        anim->AddState(unselect);
    }
    float scale() const { return button->transform()->localScale.x; }

    GameObject* button = nullptr;
    Image* image = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, StatesTweenScaleAndColourOnTheGameClock) {
    anim->Play("Select");
    EXPECT_EQ(anim->currentStateName(), "Select");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
    Steps(6);  // 0.1 s of 0.2
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(scale(), 1.1f, 1e-4f);
    EXPECT_NEAR(image->color.r, 0.75f, 1e-4f);
    Steps(6);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(scale(), 1.2f);
    EXPECT_EQ(image->color, Color(1, 1, 1, 1));
    EXPECT_FALSE(anim->isPlaying());

    // A finished state leaves the object to others (a hover effect may scale it).
    button->transform()->localScale = {1.26f, 1.26f, 1};
    Steps(3);
    EXPECT_FLOAT_EQ(scale(), 1.26f);

    // The next state starts where the object is.
    anim->Play("Unselect");
    Steps(3);  // half of 0.1 s, eased out: 3/4 of the way
    EXPECT_NEAR(scale(), 1.26f + (1.0f - 1.26f) * 0.75f, 1e-4f);
    Steps(3);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    nlohmann::json entry;
    anim->Report(entry);
    EXPECT_EQ(entry["state"], "Unselect");
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsStillAndEnablingPlaysTheDefaultState) {
    anim->defaultState = "Unselect";
    anim->set_enabled(false);
    anim->Play("Select");
    Steps(12);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
    anim->set_enabled(true);  // as the carving screen does: enable, then play "Select"
    EXPECT_EQ(anim->currentStateName(), "Unselect");
    anim->Play("Select");
    Steps(12);
    EXPECT_FLOAT_EQ(scale(), 1.2f);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndChangesNothingAndLoopsGoBackAndForth) {
    test_support::LogCapture log;
    anim->Play("Select");
    anim->Play("Wobble");
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Wobble"), std::string::npos);
    EXPECT_EQ(anim->currentStateName(), "Select");

    Animator::State pulse;
    pulse.name = "Pulse";
    pulse.duration = 0.5f;
    pulse.fromScale = Vector3{1, 1, 1};
    pulse.scale = Vector3{2, 2, 1};
    pulse.ease = Animator::Ease::Linear;
    pulse.loop = true;
    anim->AddState(pulse);
    anim->Play("Pulse");
    anim->Advance(0.75f);  // out and half-way back
    EXPECT_NEAR(scale(), 1.5f, 1e-4f);
    EXPECT_NEAR(anim->normalizedTime(), 1.5f, 1e-4f);
    anim->Advance(0.25f);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    EXPECT_TRUE(anim->isPlaying());
}

}  // namespace
