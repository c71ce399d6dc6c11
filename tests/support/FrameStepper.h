#pragma once

#include <functional>

#include "engine/Runtime.h"

namespace test_support {

// Runs a runtime's frames on the fixed clock of 60 frames a second (or of another fixed frame length).
class FrameStepper {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // How the input state is treated: left alone, or a new input frame begun before every frame (what
    // the backend's event pump does), so that pointer presses and releases last one frame.
    enum class Input { Untouched, NewFrame };

    // `frame`: the length of every frame in seconds.
    explicit FrameStepper(engine::Runtime& rt, Input input = Input::Untouched, double frame = kFrame)
        : rt_(rt), input_(input), frame_(frame) {}

    // One frame; `feed` scripts the input of that frame before it runs.
    void Step(const std::function<void()>& feed = {});
    void Frames(int n);
    // As many frames as `seconds` holds, rounded to the nearest.
    void Seconds(double seconds);
    // How many frames of 1/60 s `seconds` holds, rounded to the nearest.
    static int FramesIn(double seconds) { return FramesIn(seconds, kFrame); }
    static int FramesIn(double seconds, double frame) { return static_cast<int>(seconds / frame + 0.5); }

    // The pointer (mouse button 0) at a screen point: moved there and pressed in one frame, released
    // in the next; a click is the two. Meant for Input::NewFrame.
    void Press(float x, float y);
    void Release(float x, float y);
    void Click(float x, float y);

private:
    engine::Runtime& rt_;
    Input input_;
    double frame_;
};

}  // namespace test_support
