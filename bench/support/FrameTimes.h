#pragma once

// Times one frame at a time (the game loop plus glFinish, so a software renderer's work counts) and
// reports the median and the 99th percentile as counters.
//
// TimeDrawn keeps only the frames the renderer drew: a frame it left undrawn (nothing on screen
// changed) costs next to nothing and would flatter the median, so it is run, counted as undrawn and
// left out of the samples; the caller runs frames until one is drawn. Report then adds drawn_fraction,
// the share of the frames run that were drawn.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench_support {

class FrameTimes {
public:
    template <typename Frame>
    void Time(benchmark::State& state, Frame&& frame) {
        Keep(state, Measure(frame));
    }

    // Runs one frame and keeps its time only when `drawn()` says the renderer drew it (the benchmark's
    // iteration time is then set). Returns whether it did.
    template <typename Frame, typename Drawn>
    bool TimeDrawn(benchmark::State& state, Frame&& frame, Drawn&& drawn) {
        countsUndrawn_ = true;
        const double s = Measure(frame);
        if (!drawn()) {
            ++undrawn_;
            return false;
        }
        Keep(state, s);
        return true;
    }

    void Report(benchmark::State& state) {
        if (ms_.empty())
            return;
        std::sort(ms_.begin(), ms_.end());
        state.counters["median_ms"] = ms_[ms_.size() / 2];
        state.counters["p99_ms"] = ms_[std::min(ms_.size() - 1, ms_.size() * 99 / 100)];
        if (countsUndrawn_)
            state.counters["drawn_fraction"] =
                static_cast<double>(ms_.size()) / static_cast<double>(ms_.size() + undrawn_);
    }

private:
    // Seconds from the start of the frame until the GL has finished it.
    template <typename Frame>
    static double Measure(Frame&& frame) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        glFinish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    void Keep(benchmark::State& state, double s) {
        state.SetIterationTime(s);
        ms_.push_back(s * 1000.0);
    }

    std::vector<double> ms_;
    long undrawn_ = 0;
    bool countsUndrawn_ = false;
};

}  // namespace bench_support
