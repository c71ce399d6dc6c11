#pragma once

// Times one frame at a time (the game loop plus glFinish, so a software renderer's work counts) and
// reports the median and the 99th percentile as counters.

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
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        glFinish();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms_.push_back(s * 1000.0);
    }

    void Report(benchmark::State& state) {
        if (ms_.empty())
            return;
        std::sort(ms_.begin(), ms_.end());
        state.counters["median_ms"] = ms_[ms_.size() / 2];
        state.counters["p99_ms"] = ms_[std::min(ms_.size() - 1, ms_.size() * 99 / 100)];
    }

private:
    std::vector<double> ms_;
};

}  // namespace bench_support
