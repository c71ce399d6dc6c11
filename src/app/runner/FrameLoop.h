#pragma once

#include "app/runner/RunObservers.h"
#include "platform/headless/FixedClock.h"

namespace runner {

class Boot;

// The frames of a run: each one takes the clock's step, pumps the window's events (or the script's),
// runs the game's frame, lets the observers look, and presents what was drawn. A frame the renderer
// left undrawn is not presented, and once the screen has stayed still for a while the loop waits for
// the player instead of running 60 frames a second.
//
// On the desktop Run() drives the frames itself; in the browser the page's animation frames call
// Tick(), which runs the same frame.
class FrameLoop {
public:
    explicit FrameLoop(Boot& boot);

    // Runs frames until the run ends; returns the exit status.
    int Run();
    // One animation frame of the browser: runs a frame unless the screen is still and nothing asks
    // for one yet. False once the run is over (Finish() then gives the exit status).
    bool Tick();
    // Reports what the observers were never able to take; the exit status.
    int Finish();

    // The time at the end of the last frame run, in seconds of game time.
    double now() const { return now_; }
    // Whether the last Tick() ran a frame (a still screen's ticks mostly do not).
    bool ranFrame() const { return ranFrame_; }

private:
    // Runs one frame; false when it was the run's last.
    bool Frame();

    Boot& boot_;
    RunObservers observers_;
    platform::FixedClock clock_;
    bool fixed_ = false;
    bool bounded_ = false;
    double defaultEnd_ = 0.0;  // a headless run without a length stops here
    double now_ = 0.0;         // the time at the end of the current frame
    double lastStart_ = 0.0;   // the real clock at the start of the last frame
    long long frames_ = 0;
    int stillFrames_ = 0;  // frames in a row that changed nothing on screen
    int failed_ = 0;       // the exit status of a run that had to stop (a bad script line)
    bool over_ = false;
    bool ranFrame_ = false;
};

}  // namespace runner
