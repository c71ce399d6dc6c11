#include "app/runner/FrameLoop.h"

#include <algorithm>
#include <iostream>

#include "app/runner/Boot.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Printable.h"
#include "engine/RenderBackend.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace runner {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSlack = platform::ScriptPlayer::kSlack;
constexpr double kHeadlessDefaultSeconds = 10.0;
// After this many frames without a change on screen the loop waits for input instead of running 60
// frames a second, looking again every kIdleWait seconds.
constexpr int kStillFramesBeforeIdle = 30;
constexpr double kIdleWait = 0.1;

}  // namespace

FrameLoop::FrameLoop(Boot& boot) : boot_(boot), observers_(boot.program(), boot.options()), clock_(kFrame) {
    const RunnerOptions& opt = boot.options();
    // A headless run without a length stops when its script is over, and it keeps going until the
    // last requested dump has been taken.
    defaultEnd_ = boot.script() ? boot.script()->script().endTime() : kHeadlessDefaultSeconds;
    for (const auto& d : opt.dumps)
        defaultEnd_ = std::max(defaultEnd_, d.time);
    bounded_ = opt.frames || opt.seconds;
    fixed_ = opt.headless || opt.fixedStep;
    lastStart_ = platform::SdlSystem::Now();
}

int FrameLoop::Run() {
    platform::SdlWindow* window = boot_.window();
    while (!over_) {
        if (!fixed_) {
            const double t = platform::SdlSystem::Now();
            if (stillFrames_ >= kStillFramesBeforeIdle) {
                // Nothing has changed on screen for a while: sleep until the player does something,
                // looking again a few times a second for timed changes.
                window->WaitForEvent(kIdleWait);
            } else if ((!window->vsync() || stillFrames_ > 0) && t - lastStart_ < kFrame) {
                // Without vsync to pace us (or with no frame presented), don't run faster than 60
                // frames a second.
                platform::SdlSystem::Wait(kFrame - (t - lastStart_));
            }
        }
        over_ = !Frame();
    }
    return Finish();
}

bool FrameLoop::Tick() {
    ranFrame_ = false;
    if (over_)
        return false;
    // The browser calls at its display's rate; a still screen is looked at a few times a second, or at
    // once when the player does something.
    if (!fixed_ && stillFrames_ >= kStillFramesBeforeIdle && boot_.window() &&
        platform::SdlSystem::Now() - lastStart_ < kIdleWait && !boot_.window()->EventWaiting())
        return true;
    ranFrame_ = true;
    over_ = !Frame();
    return !over_;
}

bool FrameLoop::Frame() {
    const RunnerOptions& opt = boot_.options();
    platform::SdlWindow* window = boot_.window();
    engine::RenderBackend& renderer = boot_.renderer();
    engine::Runtime& runtime = boot_.runtime();

    double dt = kFrame;
    if (fixed_) {
        dt = clock_.Tick();
    } else {
        const double t = platform::SdlSystem::Now();
        dt = frames_ == 0 ? kFrame : std::clamp(t - lastStart_, 0.0, double{engine::Time::maximumDeltaTime});
        lastStart_ = t;
    }
    const double frameTime = fixed_ ? clock_.now() : now_ + dt;

    engine::Input::BeginFrame();
    if (window && !window->PumpEvents())
        return false;  // closed
    if (window && window->TakeExposed())
        renderer.Invalidate();
    std::string error;
    if (platform::ScriptPlayer* script = boot_.script();
        script && !script->FeedUntil(frameTime, engine::Screen::height(), error)) {
        std::cerr << boot_.program() << ": " << engine::Printable(opt.script) << ": "
                  << engine::Printable(error, 1000) << "\n";
        failed_ = 1;
        return false;
    }

    runtime.Frame(dt);
    now_ = frameTime;
    ++frames_;

    if (!opt.quitKey.empty() && engine::Input::GetKeyDown(opt.quitKey))
        engine::Application::Quit();
    const bool last = engine::Application::quitRequested() || (opt.frames && frames_ >= *opt.frames) ||
                      (opt.seconds && now_ + kSlack >= *opt.seconds) ||
                      (opt.headless && !bounded_ && now_ + kSlack >= defaultEnd_);
    observers_.AfterFrame(runtime, renderer, now_, frames_, last);
    if (window) {
        // A frame the renderer left undrawn (it would look like the last one) is not presented: the
        // window keeps the last picture and the computer rests.
        if (renderer.lastFrameDrawn()) {
            window->Present();
            stillFrames_ = 0;
        } else {
            ++stillFrames_;
        }
    }
    return !last;
}

int FrameLoop::Finish() {
    if (failed_)
        return failed_;
    return observers_.Finish(boot_.runtime(), now_);
}

}  // namespace runner
