// How long the endless mode takes to make a puzzle, on one core: every size from 5x5 to 25x25 and
// every difficulty, a new seed each iteration. Reports the median and the 99th percentile (the goal is
// under 200 ms for a 25x25 at p99), and how often the asked difficulty was met.
//
//   taskset -c 0 bench/endless_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "puzzle/EndlessMaker.h"

namespace {

void EndlessMake(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int difficulty = static_cast<int>(state.range(1));
    std::vector<double> ms;
    std::uint64_t seed = 0;
    int met = 0, attempts = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto made = puzzle::EndlessMaker::Make(side, side, difficulty, seed++);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(made.cells.data());
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
        met += made.difficulty == difficulty;
        attempts += made.attempts;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
    state.counters["met"] = static_cast<double>(met) / static_cast<double>(ms.size());
    state.counters["attempts"] = static_cast<double>(attempts) / static_cast<double>(ms.size());
}

BENCHMARK(EndlessMake)
    ->ArgsProduct({{5, 10, 15, 20, 25}, {1, 2, 3, 4, 5}})
    ->ArgNames({"side", "difficulty"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace
BENCHMARK_MAIN();
