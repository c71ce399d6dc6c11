/*
 * Takes the screenshots and JSON dumps a run was asked for and keeps the exit status they lead to.
 * AfterFrame is called after each frame and serves the requests whose time has come; Finish is
 * called once at the end, reports those never reached and writes the final dump. A failure is
 * printed and turns the status to 1, but the run goes on.
 */
#include "app/runner/RunObservers.h"

#include <iostream>

#include "app/runner/SceneDump.h"
#include "engine/AtomicFile.h"
#include "engine/Printable.h"
#include "engine/RenderBackend.h"
#include "engine/Texture2D.h"
#include "platform/headless/ScriptPlayer.h"

namespace runner {

namespace {

// A frame's time may land a hair below the time asked for through rounding, so a request counts as
// due this much early. The frame loop ends a run with the same allowance, which lets a request at
// the very end time still be served.
constexpr double kSlack = platform::ScriptPlayer::kSlack;

// Captures, encodes and writes in turn, stopping at the first step that fails with the reason in
// `error`.
bool SaveScreenshot(engine::RenderBackend& renderer, const std::string& path, std::string& error) {
    engine::Texture2D frame(1, 1, engine::TextureFormat::RGB24);
    if (!renderer.CaptureFrame(frame)) {
        error = "the renderer had no frame to capture";
        return false;
    }
    const std::vector<std::uint8_t> png = frame.EncodeToPNG();
    if (png.empty()) {
        error = "the frame could not be encoded as PNG";
        return false;
    }
    return engine::AtomicFile::Write(path, png, &error);
}

}  // namespace

RunObservers::RunObservers(std::string program, const RunnerOptions& options)
    : program_(std::move(program)), options_(options) {
    for (const auto& d : options.dumps)
        dumps_.push_back({d});
    for (const auto& s : options.screenshots)
        shots_.push_back({s});
}

void RunObservers::Screenshot(engine::RenderBackend& renderer, const std::string& path) {
    std::string error;
    if (!SaveScreenshot(renderer, path, error)) {
        std::cerr << program_ << ": screenshot " << engine::Printable(path)
                  << " not saved: " << engine::Printable(error, 1000) << "\n";
        status_ = 1;
    }
}

void RunObservers::AfterFrame(const engine::Runtime& runtime, engine::RenderBackend& renderer, double now,
                              long long frames, bool last) {
    for (Pending& s : shots_) {
        if (s.done || now + kSlack < s.at.time)
            continue;
        // Marked before the attempt, so a picture that can't be saved is reported once and not
        // tried again on every later frame.
        s.done = true;
        Screenshot(renderer, s.at.path);
    }
    for (Pending& d : dumps_) {
        if (d.done || now + kSlack < d.at.time)
            continue;
        d.done = true;
        std::string error;
        if (!SceneDump::Write(runtime, now, d.at.path, error)) {
            std::cerr << program_ << ": dump " << engine::Printable(d.at.path)
                      << " not written: " << engine::Printable(error, 1000) << "\n";
            status_ = 1;
        }
    }
    // std::endl flushes, so a program reading the output through a pipe sees the line at once.
    // This frame's timed files have been handled by then.
    if (options_.printFrames)
        std::cout << "frame " << frames << std::endl;
    if (last && !options_.finalScreenshot.empty()) {
        // Set even if saving fails: Screenshot has then reported it, and Finish must not report it
        // a second time.
        finalShotTaken_ = true;
        Screenshot(renderer, options_.finalScreenshot);
    }
}

int RunObservers::Finish(const engine::Runtime& runtime, double now) {
    if (!options_.finalScreenshot.empty() && !finalShotTaken_) {
        std::cerr << program_ << ": screenshot " << engine::Printable(options_.finalScreenshot)
                  << " not saved: the window was closed before the run's last frame was drawn\n";
        status_ = 1;
    }
    // With "--seconds 2" and "--screenshot-at 5:a.png" the run ends before the request is due, so
    // it is named here and the status becomes 1.
    for (const Pending& p : shots_)
        if (!p.done) {
            std::cerr << program_ << ": screenshot " << engine::Printable(p.at.path)
                      << " not saved: the run ended at " << now << " s, before " << p.at.time << " s\n";
            status_ = 1;
        }
    for (const Pending& p : dumps_)
        if (!p.done) {
            std::cerr << program_ << ": dump " << engine::Printable(p.at.path)
                      << " not written: the run ended at " << now << " s, before " << p.at.time << " s\n";
            status_ = 1;
        }
    std::string error;
    // Unlike the last screenshot, this needs no drawn frame, so it is written even when the window
    // was closed early.
    if (!options_.finalDump.empty() && !SceneDump::Write(runtime, now, options_.finalDump, error)) {
        std::cerr << program_ << ": dump " << engine::Printable(options_.finalDump)
                  << " not written: " << engine::Printable(error, 1000) << "\n";
        status_ = 1;
    }
    return status_;
}

}  // namespace runner
