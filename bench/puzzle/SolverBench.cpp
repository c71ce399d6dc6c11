// The uniqueness check: every shipped level and every puzzle of the public test sets, one benchmark
// each. After the benchmarks, when Debian's glpk-utils is installed, a table times the same question
// on each public puzzle with `glpsol --minisat` and glpk's pbn model (solve, then the check for a
// second solution) and prints how many times faster ours is. Both sides are CPU time; glpsol's
// includes reading the model and turning it into clauses, which it needs for every puzzle.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "puzzle/NonogramSolver.h"
#include "puzzle/PictureClues.h"
#include "puzzle/PuzzleSet.h"

namespace fs = std::filesystem;

namespace {

// Clues are worked out once while loading, so turning a picture into clues never counts in a solve
// time.
struct Level {
    std::string name;
    puzzle::PictureClues clues;
};

std::vector<Level> LoadLevels() {
    engine::Resources::SetRoot(fs::path(TURNERY_SOURCE_DIR) / "assets" / "puzzle");
    std::vector<Level> levels;
    for (const auto& sprite : engine::Resources::LoadAll<engine::Sprite>("Imgs"))
        levels.push_back({sprite->name, puzzle::PictureClues::FromTexture(*sprite->texture())});
    return levels;
}

std::vector<puzzle::PuzzleSet::Entry> LoadPublicSets() {
    std::vector<puzzle::PuzzleSet::Entry> all;
    // A file that yields no entries prints its error and adds nothing, and the loop goes on, so
    // the remaining sets still get their benchmarks.
    for (const char* file : {"glpk-pbn.txt", "gecode-nonogram.txt", "sgt-pattern.txt"}) {
        std::string error;
        auto set = puzzle::PuzzleSet::Load(
            fs::path(TURNERY_SOURCE_DIR) / "tests" / "puzzle_lab" / "data" / file, &error);
        if (set.empty())
            std::fprintf(stderr, "solver bench: %s\n", error.c_str());
        all.insert(all.end(), set.begin(), set.end());
    }
    return all;
}

// The conflicts counter is the count of the last solve, not a sum over iterations, so it doesn't
// grow with the number of runs the library picks.
void SolveOne(benchmark::State& state, const puzzle::PictureClues& clues) {
    long conflicts = 0;
    for (auto _ : state) {
        auto result = puzzle::NonogramSolver::Solve(clues);
        conflicts = result.conflicts;
        benchmark::DoNotOptimize(result);
    }
    state.counters["conflicts"] = static_cast<double>(conflicts);
    state.counters["cells"] = static_cast<double>(clues.width * clues.height);
}

// One iteration is a pass over the whole list; divide its time by the levels counter for the mean
// per level.
void SolveAll(benchmark::State& state, const std::vector<Level>& levels) {
    for (auto _ : state)
        for (const Level& l : levels)
            benchmark::DoNotOptimize(puzzle::NonogramSolver::Solve(l.clues));
    state.counters["levels"] = static_cast<double>(levels.size());
}

// CPU time of this process alone. Child processes are not in it, so glpsol's work can't leak into
// our figure.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// User plus system time of children that have ended and been waited for. std::system waits for its
// shell, so the difference between two calls covers the commands run in between.
double ChildCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The puzzle as a data section for pbn.mod: rows from the top, column runs from the top.
std::string DatText(const puzzle::PictureClues& c) {
    std::ostringstream out;
    out << "data;\nparam m := " << c.height << ";\nparam n := " << c.width << ";\n";
    // Writes one table: a header numbering the run positions, then a numbered row per line, padded
    // with dots to the longest. Lines {3,1} and {2} give the header "1 2", then "1 3 1" and "2 2
    // .".
    auto table = [&](const char* name, std::vector<std::vector<int>> lines) {
        // Starting at 1 keeps one column in the header even when every line is empty.
        std::size_t k = 1;
        for (const auto& l : lines)
            k = std::max(k, l.size());
        out << "param " << name << " :";
        for (std::size_t t = 1; t <= k; ++t)
            out << ' ' << t;
        out << " :=\n";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out << "  " << i + 1;
            for (std::size_t t = 0; t < k; ++t)
                out << ' ' << (t < lines[i].size() ? std::to_string(lines[i][t]) : ".");
            out << '\n';
        }
        out << ";\n";
    };
    // The order of the rows is reversed but the runs inside each row are kept. Columns keep their
    // order and have their runs reversed instead, so {1,3} is written as 3 1. Both are copies, so
    // the caller's clues stay as they are.
    std::vector<std::vector<int>> rows(c.rows.rbegin(), c.rows.rend()), cols = c.cols;
    for (auto& col : cols)
        std::reverse(col.begin(), col.end());
    table("row", rows);
    table("col", cols);
    out << "end;\n";
    return out.str();
}

// A file that can't be opened reads as empty text, so the answer for a non-empty search is false,
// not an error.
bool Contains(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

// glpsol's verdict ("unique", "multiple", "none", "failed") and the CPU seconds it took.
std::pair<std::string, double> Glpsol(const fs::path& model, const fs::path& dir,
                                      const puzzle::PictureClues& c) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes p.dat
    // before glpsol opens it.
    std::ofstream(dir / "p.dat") << DatText(c);
    // The folder is shared by all puzzles, so the previous puzzle's solution must go before the
    // second run could read it.
    fs::remove(dir / "solution.dat");
    // Changing into the folder first makes the relative names, p.dat and solution.dat, resolve
    // there for both runs.
    const std::string base =
        "cd '" + dir.string() + "' && glpsol --minisat -m '" + model.string() + "' -d p.dat";
    const double start = ChildCpuSeconds();
    if (std::system((base + " > solve.txt 2>&1").c_str()) != 0)
        return {"failed", 0};
    // With no first solution there is nothing to check for a second, so only the solve is timed.
    if (Contains(dir / "solve.txt", "UNSATISFIABLE"))
        return {"none", ChildCpuSeconds() - start};
    // The same command with the first solution as extra data asks for a different one;
    // UNSATISFIABLE now means the first was the only one.
    if (std::system((base + " -d solution.dat > check.txt 2>&1").c_str()) != 0)
        return {"failed", 0};
    const double used = ChildCpuSeconds() - start;
    return {Contains(dir / "check.txt", "UNSATISFIABLE") ? "unique" : "multiple", used};
}

void PeerTable(const std::vector<puzzle::PuzzleSet::Entry>& sets) {
    const fs::path model = "/usr/share/doc/glpk-utils/examples/pbn/pbn.mod";
    if (std::system("command -v glpsol > /dev/null 2>&1") != 0 || !fs::exists(model)) {
        std::printf("\nglpsol comparison skipped: glpsol or %s is missing (Debian's glpk-utils)\n",
                    model.string().c_str());
        return;
    }
    // The process id in the name keeps two benchmark runs at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("turnery-glpsol-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::printf(
        "\nThe uniqueness question, ours against glpsol --minisat with pbn.mod (CPU time, solve + check)\n");
    std::printf("%-16s %7s %-9s %-6s %-9s %10s %10s %9s\n", "puzzle", "size", "ours", "line", "glpsol",
                "ours ms", "glpsol ms", "ratio");
    int slower = 0, disagree = 0;
    double worst = 1e300;
    for (const auto& e : sets) {
        // Ours: the best of a few runs (each run is the whole question from the clues).
        double best = 1e300;
        puzzle::NonogramSolver::Result result;
        // Taking the minimum of five drops runs slowed by cold caches or other load. glpsol runs
        // its solve and check once per puzzle.
        for (int run = 0; run < 5; ++run) {
            const double start = CpuSeconds();
            result = puzzle::NonogramSolver::Solve(e.clues);
            best = std::min(best, CpuSeconds() - start);
        }
        const auto [peer, peerSeconds] = Glpsol(model, dir, e.clues);
        const std::string ours = puzzle::NonogramSolver::OutcomeName(result.outcome);
        // The floor of 1e-7 s avoids dividing by zero when the clock shows no progress. With 0.05
        // s for glpsol and 0.0002 s for ours, the ratio is 250.
        const double ratio = peerSeconds / std::max(best, 1e-7);
        slower += ratio < 1.0;
        // Verdicts are compared as text, so the names from OutcomeName and the words returned by
        // Glpsol must stay spelled alike.
        disagree += ours != peer;
        worst = std::min(worst, ratio);
        std::printf("%-16s %3dx%-3d %-9s %-6s %-9s %10.3f %10.1f %8.0fx\n", e.name.c_str(), e.clues.width,
                    e.clues.height, ours.c_str(), result.lineSolvable ? "yes" : "guess", peer.c_str(),
                    best * 1e3, peerSeconds * 1e3, ratio);
    }
    std::printf(
        "%zu puzzles: %d where glpsol was faster, %d verdicts differing; ours is at least %.0fx faster\n",
        sets.size(), slower, disagree, worst);
    // Passing an error code keeps a failed removal from throwing after the table has been printed.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
    // Both lists are loaded before the library is initialized because the benchmark names are
    // built from their entries.
    static const std::vector<Level> levels = LoadLevels();
    static const std::vector<puzzle::PuzzleSet::Entry> sets = LoadPublicSets();
    for (const Level& l : levels)
        benchmark::RegisterBenchmark(("Solve/" + l.name).c_str(), SolveOne, l.clues);
    benchmark::RegisterBenchmark("SolveAllLevels", SolveAll, levels)->Unit(benchmark::kMillisecond);
    for (const auto& e : sets)
        benchmark::RegisterBenchmark(("SolvePublic/" + e.name).c_str(), SolveOne, e.clues)
            ->Unit(benchmark::kMicrosecond);
    // The glpsol table belongs to the public puzzles: a filter that leaves them out skips it too.
    bool peer = true;
    // The arguments are read here first because Initialize takes the flags it recognizes out of
    // argv.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A prefix test, then a plain, case-sensitive text search: "SolvePublic/" keeps the table
        // and "SolveAllLevels" drops it. The pattern is not evaluated as a regular expression.
        if (arg.rfind("--benchmark_filter=", 0) == 0)
            peer = arg.find("Public") != std::string::npos;
        if (arg == "--benchmark_list_tests" || arg == "--benchmark_list_tests=true")
            peer = false;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The table comes after the benchmarks, so its child processes don't run beside a timed loop.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (peer)
        PeerTable(sets);
    return 0;
}
