// The workpiece cut cycle against two general polygon libraries on the same polygons: Clipper
// (integer coordinates on the 1e-6 grid) and Boost.Geometry (doubles). The physics step is 20 ms;
// a cut cycle should stay far below that, under 30 microseconds at 200 profile points.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "lathe/ChiselDrag.h"
#include "lathe/Contour.h"
#include "lathe/Expantions.h"
#include "lathe/ProfileDifference.h"
#include "lathe/WoodProfile.h"

namespace {

using lathe::Contour;
using lathe::Vector2;
using lathe::WoodProfile;

// ---- the polygons -------------------------------------------------------------------------------

// A profile of n points: both ends on the axis, a comb of teeth between -1 and -0.75 along the
// surface, x never decreasing. No point is collinear with or crowded by its neighbours, so the
// cleanup keeps them all.
Contour CombProfile(int n) {
    Contour c;
    c.push_back({-2.0f, 0.0f});
    const int teeth = n - 2;
    for (int i = 0; i < teeth; ++i) {
        const float x = -2.0f + 4.0f * static_cast<float>(i) / static_cast<float>(teeth - 1);
        c.push_back({x, i % 2 == 0 ? -1.0f : -0.75f});
    }
    c.push_back({2.0f, 0.0f});
    return c;
}

const Contour kNotchChisel{{-0.25f, -3}, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}};

struct Case {
    Contour profile;  // local; placement (0, 0)
    Contour chisel;   // world, clockwise
};

Case FixedCase(int points) {
    WoodProfile wood;
    if (points == 0) {
        wood.ContourWoodReset();
    } else {
        wood.contour = CombProfile(points);
    }
    return {wood.contour, kNotchChisel};
}

// A notch the walk refuses (the outline is listed from a point inside the piece, where the walk needs
// its last point outside) and the polygon difference cuts: the fallback's cost.
Case FallbackCase(int points) {
    const Contour lastInside{{0.0f, -0.5f}, {0.25f, -0.5f}, {0.25f, -3}, {-0.25f, -3}, {-0.25f, -0.5f}};
    return {CombProfile(points), lastInside};
}

// A player's drag: a round-nose chisel comes up from below, sweeps along the piece at changing
// depth and pulls back, moving like the chisel control (0.2 per step, 0.03 after a step that cut).
std::vector<Case> RecordDrag(int steps) {
    const Contour tip = lathe::testing::ChiselTips()[2];
    const float top = lathe::testing::TipHeight(tip);
    const Vector2 waypoints[] = {{-1.6f, -0.55f}, {1.7f, -0.75f}, {1.2f, -0.35f}, {-1.4f, -0.5f},
                                 {-0.2f, -0.15f}, {0.6f, -0.45f}, {1.9f, -0.3f},  {0.0f, -0.6f}};
    WoodProfile wood;
    wood.ContourWoodReset();
    Vector2 pos{-1.6f, -4.0f};
    float speed = 0.2f;
    std::vector<Case> drag;
    std::size_t w = 0;
    while (static_cast<int>(drag.size()) < steps) {
        const Vector2 target = lathe::Expantions::Round(
            Vector2{waypoints[w % std::size(waypoints)].x, waypoints[w % std::size(waypoints)].y - top});
        const float dx = target.x - pos.x;
        const float dy = target.y - pos.y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        if (dist <= speed) {
            pos = target;
            ++w;
        } else {
            pos = {pos.x + dx / dist * speed, pos.y + dy / dist * speed};
        }
        Case step{wood.contour, lathe::testing::ChiselOutline(tip, pos)};
        Contour work = step.chisel;
        speed = wood.CutCycle(work) ? 0.03f : 0.2f;
        drag.push_back(std::move(step));
    }
    return drag;
}

const std::vector<Case>& Drag() {
    static const std::vector<Case> drag = RecordDrag(300);
    return drag;
}

Contour WorldOf(const Contour& local) {
    WoodProfile wood;
    wood.contour = local;
    wood.GetAllContour();
    return wood.all_contour;
}

// ---- ours ---------------------------------------------------------------------------------------

void RunOurs(benchmark::State& state, const std::vector<Case>& cases, bool replay) {
    WoodProfile wood;
    Contour chisel;
    chisel.reserve(64);
    std::size_t removed = 0;
    for (auto _ : state) {
        if (replay) {
            wood.contour = cases.front().profile;
        }
        for (const Case& c : cases) {
            if (!replay) {
                wood.contour = c.profile;
            }
            chisel = c.chisel;
            removed += wood.CutCycle(chisel) ? 1 : 0;
        }
        benchmark::DoNotOptimize(wood.contour.data());
    }
    state.counters["cuts"] = static_cast<double>(cases.size());
    state.counters["removed"] = static_cast<double>(removed) / static_cast<double>(state.iterations());
    // Cycles per pass that the polygon difference cut because the walk refused them.
    state.counters["difference"] =
        static_cast<double>(wood.differenceCuts) / static_cast<double>(state.iterations());
}

void BM_Ours(benchmark::State& state) {
    const std::vector<Case> cases{FixedCase(static_cast<int>(state.range(0)))};
    RunOurs(state, cases, false);
}

// One cycle that needs the fallback: the walk refuses, the difference cuts.
void BM_OursFallback(benchmark::State& state) {
    const std::vector<Case> cases{FallbackCase(static_cast<int>(state.range(0)))};
    RunOurs(state, cases, false);
}

// The seeded drags of the property test (6 chisels): argument 0 the four drags of 4,000 cycles in
// which the fallback stands in for some refusals (how often it runs in play-like drags), argument 1
// two drags of 1,500 cycles that the walk manages alone (what the cycles that need no fallback cost).
void BM_OursSeededDrags(benchmark::State& state) {
    struct Drag {
        std::uint64_t seed;
        Vector2 placement;
        int cycles;
    };
    const std::vector<Drag> drags = state.range(0) == 0
                                        ? std::vector<Drag>{{1, {0, 0}, 4000},
                                                            {2, {0, 0}, 4000},
                                                            {3, {1, 2}, 4000},
                                                            {4, {-0.37f, 0.61f}, 4000}}
                                        : std::vector<Drag>{{7, {0.5f, -0.25f}, 1500}, {11, {0, 0}, 1500}};
    std::size_t cycles = 0;
    std::size_t difference = 0;
    std::size_t removed = 0;
    for (auto _ : state) {
        for (const Drag& d : drags) {
            std::size_t last = 0;
            lathe::testing::DragChisels(
                d.seed, d.placement, d.cycles,
                [&](const WoodProfile& wood, const Contour&, bool cut, const Contour&) {
                    ++cycles;
                    removed += cut ? 1 : 0;
                    last = wood.differenceCuts;
                });
            difference += last;
        }
    }
    const auto passes = static_cast<double>(state.iterations());
    state.counters["cuts"] = static_cast<double>(cycles) / passes;
    state.counters["removed"] = static_cast<double>(removed) / passes;
    state.counters["difference"] = static_cast<double>(difference) / passes;
}

// The whole drag from the blank, cut after cut, as the game runs it.
void BM_OursDrag(benchmark::State& state) {
    RunOurs(state, Drag(), true);
}

// ---- Clipper ------------------------------------------------------------------------------------

ClipperLib::Path ToClipper(const Contour& c) {
    ClipperLib::Path p;
    p.reserve(c.size());
    for (const Vector2 v : c) {
        p.emplace_back(std::llround(static_cast<double>(v.x) * 1e6),
                       std::llround(static_cast<double>(v.y) * 1e6));
    }
    return p;
}

void RunClipper(benchmark::State& state, const std::vector<Case>& cases) {
    std::vector<Contour> worlds;
    for (const Case& c : cases) {
        worlds.push_back(WorldOf(c.profile));
    }
    ClipperLib::Paths solution;
    for (auto _ : state) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            ClipperLib::Clipper clipper;
            clipper.AddPath(ToClipper(worlds[i]), ClipperLib::ptSubject, true);
            clipper.AddPath(ToClipper(cases[i].chisel), ClipperLib::ptClip, true);
            clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero,
                            ClipperLib::pftNonZero);
            benchmark::DoNotOptimize(solution.data());
        }
    }
    state.counters["cuts"] = static_cast<double>(cases.size());
}

void BM_Clipper(benchmark::State& state) {
    RunClipper(state, {FixedCase(static_cast<int>(state.range(0)))});
}
void BM_ClipperDrag(benchmark::State& state) {
    RunClipper(state, Drag());
}

// ---- Boost.Geometry -----------------------------------------------------------------------------

// The cut's own Boost.Geometry path (ProfileDifference: the conversion with its clean-up, the
// validity checks, the difference and the rings back), so this measures what the game runs.
void RunBoost(benchmark::State& state, const std::vector<Case>& cases) {
    std::vector<Contour> worlds;
    for (const Case& c : cases) {
        worlds.push_back(WorldOf(c.profile));
    }
    std::vector<Contour> rings;
    for (auto _ : state) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            lathe::ProfileDifference::Subtract(worlds[i], cases[i].chisel, rings);
            benchmark::DoNotOptimize(rings.data());
        }
    }
    state.counters["cuts"] = static_cast<double>(cases.size());
}

void BM_Boost(benchmark::State& state) {
    RunBoost(state, {FixedCase(static_cast<int>(state.range(0)))});
}
void BM_BoostDrag(benchmark::State& state) {
    RunBoost(state, Drag());
}

// The machine may be shared: every benchmark runs five times, and the summary uses the fastest.
double Fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

#define LATHE_BENCH(fn) \
    BENCHMARK(fn)->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics("min", Fastest)

// Argument 0 is the blank (4 points); 50 and 200 are comb profiles of that many points.
LATHE_BENCH(BM_Ours)->Arg(0)->Arg(50)->Arg(200);
LATHE_BENCH(BM_Clipper)->Arg(0)->Arg(50)->Arg(200);
LATHE_BENCH(BM_Boost)->Arg(0)->Arg(50)->Arg(200);
LATHE_BENCH(BM_OursFallback)->Arg(50)->Arg(200);
LATHE_BENCH(BM_OursDrag);
LATHE_BENCH(BM_OursSeededDrags)->Arg(0)->Arg(1)->Iterations(1);
LATHE_BENCH(BM_ClipperDrag);
LATHE_BENCH(BM_BoostDrag);

// ---- summary ------------------------------------------------------------------------------------

// Prints the usual table, then the time per cut of each and our ratio to each peer.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto cuts = r.counters.find("cuts");
            if (r.aggregate_name == "min" && cuts != r.counters.end() && cuts->second.value > 0) {
                // Default time unit: nanoseconds per iteration.
                perCutUs_[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] =
                    r.GetAdjustedRealTime() / cuts->second.value / 1000.0;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::pair<const char*, std::string> columns[] = {
            {"blank", "/0"}, {"50 points", "/50"}, {"200 points", "/200"}, {"drag step", "Drag"}};
        std::printf("\ntime per cut (microseconds, fastest of 5 runs)");
        for (const auto& [title, suffix] : columns) {
            std::printf("%12s", title);
        }
        std::printf("\n");
        auto name = [](const char* who, const std::string& suffix) {
            return suffix == "Drag" ? std::string("BM_") + who + "Drag" : std::string("BM_") + who + suffix;
        };
        for (const char* who : {"Ours", "Clipper", "Boost"}) {
            std::printf("  %-44s", who);
            for (const auto& [title, suffix] : columns) {
                std::printf("%12.2f", Get(name(who, suffix)));
            }
            std::printf("\n");
        }
        std::printf("  %-44s%12s%12.2f%12.2f\n", "Ours through the difference (walk refused)", "",
                    Get("BM_OursFallback/50"), Get("BM_OursFallback/200"));
        for (const char* peer : {"Clipper", "Boost"}) {
            std::printf("  ours / %-37s", peer);
            for (const auto& [title, suffix] : columns) {
                const double theirs = Get(name(peer, suffix));
                std::printf("%12.2f", theirs > 0 ? Get(name("Ours", suffix)) / theirs : 0.0);
            }
            std::printf("\n");
        }
    }

private:
    double Get(const std::string& n) const {
        const auto it = perCutUs_.find(n);
        return it == perCutUs_.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> perCutUs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
