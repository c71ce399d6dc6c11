#pragma once

namespace platform {

// The clock of headless runs and tests: every frame lasts exactly `step` seconds, however long the
// computer took. Frame n (from 1) ends at n * step, computed afresh so no rounding piles up.
class FixedClock {
public:
    explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}

    // Starts the next frame; returns its length.
    double Tick() {
        ++frames_;
        return step_;
    }
    // The time at the end of the current frame.
    double now() const { return static_cast<double>(frames_) * step_; }
    // The time the next frame will end at.
    double next() const { return static_cast<double>(frames_ + 1) * step_; }
    long long frames() const { return frames_; }
    double step() const { return step_; }

private:
    double step_;
    long long frames_ = 0;
};

}  // namespace platform
