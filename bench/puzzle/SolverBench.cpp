// The uniqueness check on every shipped level, one benchmark per level plus the whole set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "puzzle/NonogramSolver.h"
#include "puzzle/PictureClues.h"

namespace {

struct Level {
    std::string name;
    puzzle::PictureClues clues;
};

std::vector<Level> LoadLevels() {
    engine::Resources::SetRoot(std::filesystem::path(TURNERY_SOURCE_DIR) / "assets" / "puzzle");
    std::vector<Level> levels;
    for (const auto& sprite : engine::Resources::LoadAll<engine::Sprite>("Imgs"))
        levels.push_back({sprite->name, puzzle::PictureClues::FromTexture(*sprite->texture())});
    return levels;
}

void SolveOne(benchmark::State& state, const puzzle::PictureClues& clues) {
    long nodes = 0;
    for (auto _ : state) {
        auto result = puzzle::NonogramSolver::Solve(clues);
        nodes = result.nodes;
        benchmark::DoNotOptimize(result);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["cells"] = static_cast<double>(clues.width * clues.height);
}

void SolveAll(benchmark::State& state, const std::vector<Level>& levels) {
    for (auto _ : state)
        for (const Level& l : levels)
            benchmark::DoNotOptimize(puzzle::NonogramSolver::Solve(l.clues));
    state.counters["levels"] = static_cast<double>(levels.size());
}

}  // namespace

int main(int argc, char** argv) {
    static const std::vector<Level> levels = LoadLevels();
    for (const Level& l : levels)
        benchmark::RegisterBenchmark(("Solve/" + l.name).c_str(), SolveOne, l.clues);
    benchmark::RegisterBenchmark("SolveAllLevels", SolveAll, levels)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
