// Input edge states: presses and releases within one frame, and the phases of a finger.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "support/FreshProcess.h"

using namespace engine;

namespace {

// Input is reached through static functions, so its state belongs to the process and not to a
// test. The member is built anew for each test, ahead of the body.
class InputEdges : public ::testing::Test {
protected:
    test_support::FreshProcess fresh;
};

TEST_F(InputEdges, PressAndReleaseInOneFrameShowBothEdges) {
    Input::BeginFrame();
    Input::MouseMove(10, 20);
    Input::MouseButton(0, true);
    Input::MouseButton(0, false);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The held state follows the last event, while the two edges above stay set until the next
    // BeginFrame.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputEdges, HeldButtonAndWheel) {
    Input::BeginFrame();
    Input::MouseButton(0, true);
    Input::Wheel(1);
    Input::Wheel(1);
    // Wheel steps within one frame add up, 1 + 1 = 2, and the next BeginFrame sets the sum back to
    // 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2.0f);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputEdges, TouchPhasesAcrossFrames) {
    Input::BeginFrame();
    Input::TouchDown(7, 100, 100);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);

    Input::BeginFrame();
    // BeginFrame alone turns Began into Stationary; no event from the finger is needed.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchMove(7, 110, 95);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (100, 100) to (110, 95) gives (10, -5).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));

    Input::BeginFrame();
    Input::TouchUp(7, 112, 95);
    // A lifted finger stays in the list for the rest of this frame, so that its end can be seen,
    // and leaves at the next BeginFrame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputEdges, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
    Input::BeginFrame();
    Input::TouchDown(1, 5, 5);
    Input::TouchUp(1, 6, 5);
    ASSERT_EQ(Input::touchCount(), 1);
    // The release is held back for one frame, otherwise a reader that looks once a frame would
    // miss the beginning. The lift position (6, 5) arrives with the Ended phase.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(6, 5));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputEdges, TwoFingersAndACancel) {
    Input::BeginFrame();
    Input::TouchDown(1, 0, 0);
    Input::TouchDown(2, 50, 50);
    Input::BeginFrame();
    // The last argument marks the lift as a cancel. The finger still counts in this frame and is
    // gone in the next.
    Input::TouchUp(2, 50, 50, true);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0);  // out of range: an empty touch, not a crash
}

}  // namespace
