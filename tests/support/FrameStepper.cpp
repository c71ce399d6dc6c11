/*
 * Drives a runtime one fixed-length frame at a time; the longer runs and the pointer calls all go
 * through Step.
 */
#include "support/FrameStepper.h"

#include "engine/Input.h"

namespace test_support {

void FrameStepper::Step(const std::function<void()>& feed) {
    // The new input frame begins before `feed`, so what `feed` scripts belongs to the frame about
    // to run.
    if (input_ == Input::NewFrame)
        engine::Input::BeginFrame();
    if (feed)
        feed();
    rt_.Frame(frame_);
}

void FrameStepper::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Step();
}

void FrameStepper::Seconds(double seconds) {
    // At 1/60 s a frame, 0.5 s gives 30 frames.
    Frames(FramesIn(seconds, frame_));
}

void FrameStepper::Press(float x, float y) {
    Step([=] {
        engine::Input::MouseMove(x, y);
        engine::Input::MouseButton(0, true);
    });
}

void FrameStepper::Release(float x, float y) {
    Step([=] {
        engine::Input::MouseMove(x, y);
        engine::Input::MouseButton(0, false);
    });
}

void FrameStepper::Click(float x, float y) {
    Press(x, y);
    Release(x, y);
}

}  // namespace test_support
