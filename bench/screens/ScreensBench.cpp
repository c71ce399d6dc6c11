// Frame time of the games' own screens through the GL renderer on the machine's GL (Mesa's software
// renderer here, in SDL's offscreen window), each screen built as its game builds it and played with
// scripted input on a fixed 1/60 s step:
//
//   Carving     the lathe's carving screen, the chisel swept back and forth along the spinning blank,
//               a little deeper each pass (a fresh blank, untimed, before it is cut too thin);
//   Showcase    a carved piece carried to the showcase by Next and turned on its stand by a drag;
//   LatheMenu   the lathe's menu, its piece turning on the stand by itself;
//   PuzzleBoard the puzzle's 25 x 25 board (the lion) drag-painted row after row (long press, then
//               along the row: every frame marks a cell; the second round clears them again);
//   LevelMenu   the puzzle's level menu with all its levels and packs, scrolled by the wheel.
//
// Every screen at 540 x 960 and 1080 x 1920, with the renderer's work-saving features all off
// (features:0, the plain way of drawing) and all on (features:1, the default), so one run shows before
// and after side by side. Warm-up frames first, then 300 timed frames; a timed frame runs the game loop
// and waits for the GL to finish. Only drawn frames are timed: a frame the renderer leaves undrawn
// (nothing changed) is run untimed and counted in drawn_fraction. Counters: median_ms, p99_ms,
// drawn_fraction, msaa (samples), scale (the world's render scale), and per screen what shows the
// input took (cut_fraction: frames that cut the carving; on_showcase: 1 once Next led there;
// turned_deg: how far the showcase's piece turned, both ways added up).
//
//   LP_NUM_THREADS=2 taskset -c 2,3 bench/screens_bench       like a two-core phone
//   bench/screens_bench --benchmark_filter=Carving            one screen
//   bench/screens_bench --screenshots=DIR                     also saves a frame of each 540 x 960 row
//   bench/screens/table.py [benchmark options]                the Markdown table of before and after
//
// The ads are off (an interstitial would cover the screen on the way to the showcase).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/games/LatheGame.h"
#include "app/games/PuzzleGame.h"
#include "engine/AtomicFile.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Mesh.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "lathe/MoveCutter.h"
#include "lathe/Wood.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlRendererFeatures.h"
#include "platform/services/LocalServices.h"
#include "puzzle/Game.h"
#include "scenes/GameScene.h"
#include "scenes/LevelMenuScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PuzzleScene.h"
#include "scenes/ShowCaseScene.h"
#include "screens/PieceStand.h"
#include "support/BenchGameFolders.h"
#include "support/BenchGlWindow.h"
#include "support/FrameTimes.h"

namespace {

namespace fs = std::filesystem;

constexpr double kStep = 1.0 / 60.0;
constexpr int kWarmUpFrames = 60;
// Undrawn frames in a row before a row gives up: the input no longer changes the screen.
constexpr int kMaxUndrawnInARow = 600;

fs::path shotsDir;  // --screenshots=DIR; empty: none saved
// The timed frame a screenshot is taken after: half way through the row, the input in full swing.
constexpr int kShotFrame = 150;

// The input of the frame about to run (from Input::BeginFrame on). Runs untimed, so it may also
// restart the screen; it keeps its own counters up to date.
using Script = std::function<void(benchmark::UserCounters& counters)>;
// Loads the screen into the runtime, readies it (untimed) and returns its script.
using Start = std::function<Script(engine::Runtime& runtime, int width, int height)>;

// One frame without input.
void Idle(engine::Runtime& runtime) {
    engine::Input::BeginFrame();
    runtime.Frame(kStep);
}

engine::GameObject* FindObject(engine::Runtime& runtime, const std::string& name) {
    for (engine::GameObject* g : runtime.activeScene()->AllObjects())
        if (g->name() == name)
            return g;
    return nullptr;
}

// The frame drawn last, as a PNG file (outside the timing).
void SaveShot(platform::GlRenderer& renderer, const fs::path& file) {
    engine::Texture2D frame(1, 1, engine::TextureFormat::RGB24);
    std::string error = "the renderer had no frame";
    if (!renderer.CaptureFrame(frame) ||
        !engine::AtomicFile::Write(file.string(), frame.EncodeToPNG(), &error))
        std::fprintf(stderr, "screens_bench: no screenshot %s: %s\n", file.c_str(), error.c_str());
}

// w, h, features: one screen's row.
void RunScreen(benchmark::State& state, const char* screen, bool puzzle, const Start& start) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const bool features = state.range(2) != 0;
    const fs::path data = fs::temp_directory_path() / ("turnery-screens-bench-" + std::to_string(getpid()));
    fs::remove_all(data);
    engine::ProcessState::Reset();
    engine::Debug::SetConsoleLevel(engine::Debug::Level::Warning);  // the game's notes stay quiet
    bench_support::BenchGlWindow win("screens bench", w, h, data / "cache");
    if (!win.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    const runner::GameInfo game = puzzle ? games::PuzzleGame::Info() : games::LatheGame::Info();
    const fs::path assets = fs::path(TURNERY_SOURCE_DIR) / "assets";
    bench_support::BenchGameFolders folders(data, puzzle ? assets / game.resourcesFolder : assets, w, h);
    auto& services = platform::services::LocalServices::config();
    services = {};
    if (game.configureServices)
        game.configureServices();
    services.adsEnabled = false;
    services.deviceHaptics = false;
    services.picturesDir = data / "pictures";
    platform::services::LocalServices::Install();
    {
        platform::GlRenderer renderer(w, h);
        if (!features)
            renderer.SetFeatures({false, false, false});
        engine::Runtime runtime;
        renderer.SetWorld(&runtime.renderWorld());
        runtime.SetRenderCallback([&] { renderer.RenderFrame(); });
        game.registerScenes();

        Script script = start(runtime, w, h);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            script(state.counters);
            runtime.Frame(kStep);
        }
        glFinish();

        bench_support::FrameTimes times;
        bool stuck = false;
        int timed = 0;
        for (auto _ : state) {
            int undrawn = 0;
            for (;;) {
                script(state.counters);
                if (times.TimeDrawn(
                        state, [&] { runtime.Frame(kStep); }, [&] { return renderer.lastFrameDrawn(); }))
                    break;
                if (++undrawn >= kMaxUndrawnInARow) {
                    stuck = true;
                    break;
                }
            }
            if (stuck) {
                state.SkipWithError("the screen stopped changing");
                break;
            }
            if (++timed == kShotFrame && !shotsDir.empty() && w == 540)
                SaveShot(renderer,
                         shotsDir / (std::string(screen) + "-" + std::to_string(w) + "x" + std::to_string(h) +
                                     "-features" + std::to_string(features ? 1 : 0) + ".png"));
        }
        times.Report(state);
        state.counters["msaa"] = renderer.samples();
        state.counters["scale"] = renderer.renderScale();
    }
    platform::services::LocalServices::Uninstall();
    engine::ProcessState::Reset();
}

// The chisel swept along the blank, one way in kSweep frames, a little deeper on the way back; then a
// fresh blank (untimed, while the piece still stands thick), so a row sees a restart.
Script CarvingScript(engine::Runtime& runtime) {
    constexpr long kSweep = 120;
    constexpr long kPasses = 2;
    runtime.LoadSceneNow(scenes::GameScene::kName);
    Idle(runtime);
    long t = 0, run = 0, cuts = 0;
    unsigned long long revision = 0;
    return [&runtime, t, run, cuts, revision](benchmark::UserCounters& counters) mutable {
        if (t >= kSweep * kPasses) {
            runtime.LoadSceneNow(scenes::GameScene::kName);
            for (int i = 0; i < 3; ++i)
                Idle(runtime);
            t = 0;
        }
        engine::Input::BeginFrame();
        lathe::MoveCutter* control = lathe::MoveCutter::moveCutter.get();
        lathe::Wood* wood = control ? control->wood.get() : nullptr;
        engine::Camera* cam = engine::Camera::main();
        if (!wood || !cam)
            return;
        if (wood->mesh) {
            const auto now = wood->mesh->revision();
            cuts += t > 0 && now != revision ? 1 : 0;
            revision = now;
        }
        ++run;
        counters["cut_fraction"] = static_cast<double>(cuts) / static_cast<double>(run);

        const long pass = t / kSweep;
        const float f = static_cast<float>(t % kSweep) / static_cast<float>(kSweep);
        const float along = pass % 2 == 0 ? -1.0f + 2.0f * f : 1.0f - 2.0f * f;
        const float depth = 0.08f + 0.12f * static_cast<float>(pass);
        const engine::Vector3 at = wood->transform()->position();
        const float tipY = at.y - wood->Size.y + depth * wood->Size.y;
        const float x = at.x + along * wood->Size.x * 0.85f;
        // The control stands 0.9 below the chisel, whose tip is its reach + 0.02 above it.
        const engine::Vector3 s = cam->WorldToScreenPoint({x, tipY - 0.9f - (control->MaxY + 0.02f), 0.0f});
        engine::Input::MouseMove(s.x, s.y);
        engine::Input::MouseButton(0, true);
        ++t;
    };
}

// A piece carved for a while (untimed), let go and carried on by Next; on the showcase the piece is
// turned by a drag that sweeps right and left over it.
Script ShowcaseScript(engine::Runtime& runtime, int width) {
    Script carve = CarvingScript(runtime);
    benchmark::UserCounters scratch;
    for (long i = 0; i < 220; ++i) {  // before the fresh blank
        carve(scratch);
        runtime.Frame(kStep);
    }
    engine::Input::BeginFrame();
    engine::Input::MouseButton(0, false);
    runtime.Frame(kStep);
    for (engine::GameObject* g : runtime.activeScene()->AllObjects())
        if (g->name() == "Next")
            if (auto* next = g->GetComponent<engine::Button>())
                next->onClick.Invoke();
    for (int i = 0; i < 30 && runtime.activeScene()->name() != scenes::ShowCaseScene::kName; ++i)
        Idle(runtime);
    for (int i = 0; i < 30; ++i)
        Idle(runtime);
    engine::Vector3 at{width * 0.5f, 0.0f, 0.0f};
    if (engine::GameObject* point = FindObject(runtime, "Display point"))
        if (engine::Camera* cam = engine::Camera::main())
            at = cam->WorldToScreenPoint(point->transform()->position());
    const float step = 3.0f * static_cast<float>(width) / 540.0f;
    engine::Input::BeginFrame();
    engine::Input::MouseMove(at.x, at.y);
    engine::Input::MouseButton(0, true);
    runtime.Frame(kStep);
    long t = 0;
    double last = 0.0, turned = 0.0;
    return [&runtime, at, step, t, last, turned](benchmark::UserCounters& counters) mutable {
        // Right for 50 frames, left for 100, right for 50: back where it began.
        const long phase = t++ % 200;
        const long offset = phase < 50 ? phase : phase < 150 ? 100 - phase : phase - 200;
        engine::Input::BeginFrame();
        engine::Input::MouseMove(at.x + step * static_cast<float>(offset), at.y);
        counters["on_showcase"] = runtime.activeScene()->name() == scenes::ShowCaseScene::kName ? 1 : 0;
        if (engine::GameObject* table = FindObject(runtime, "Turntable"))
            if (auto* stand = table->GetComponent<screens::PieceStand>()) {
                nlohmann::json entry;
                stand->Report(entry);
                const double now = entry.value("turned", 0.0);
                turned += std::fabs(now - last);
                last = now;
                counters["turned_deg"] = turned;  // both ways, all told
            }
    };
}

// The menu's piece turns by itself: no input.
Script LatheMenuScript(engine::Runtime& runtime) {
    runtime.LoadSceneNow(scenes::MenuScene::kName);
    return [](benchmark::UserCounters&) { engine::Input::BeginFrame(); };
}

// The lion (25 x 25). Each stroke: pressed on a row's first cell, held until drag painting starts,
// then along the row a cell a frame, let go at its end; the next stroke on the next row.
Script PuzzleBoardScript(engine::Runtime& runtime) {
    engine::PlayerPrefs::SetInt("FirstStart", 1);
    engine::PlayerPrefs::SetInt("Level", 47);
    runtime.LoadSceneNow(scenes::PuzzleScene::kName);
    for (int i = 0; i < 5; ++i)
        Idle(runtime);
    enum class Phase { Press, Hold, Drag, Release };
    Phase phase = Phase::Press;
    int row = 0, x = 0;
    return [phase, row, x](benchmark::UserCounters& counters) mutable {
        engine::Input::BeginFrame();
        puzzle::Game* game = puzzle::Game::getInstance();
        engine::Camera* cam = engine::Camera::main();
        if (!game || !cam || !game->tilemap)
            return;
        counters["board"] = game->width();
        const int side = game->width();
        auto cell = [&](int cx, int cy) {
            return cam->WorldToScreenPoint(game->tilemap->GetCellCenterWorld({cx, cy, 0}));
        };
        switch (phase) {
            case Phase::Press: {
                const engine::Vector3 p = cell(0, row);
                engine::Input::MouseMove(p.x, p.y);
                engine::Input::MouseButton(0, true);
                phase = Phase::Hold;
                break;
            }
            case Phase::Hold:
                if (game->IsMoveClick) {
                    x = 1;
                    phase = Phase::Drag;
                    [[fallthrough]];
                } else {
                    break;
                }
            case Phase::Drag: {
                const engine::Vector3 p = cell(x, row);
                engine::Input::MouseMove(p.x, p.y);
                if (++x >= side)
                    phase = Phase::Release;
                break;
            }
            case Phase::Release:
                engine::Input::MouseButton(0, false);
                row = (row + 1) % side;
                phase = Phase::Press;
                break;
        }
    };
}

// Down the list and back up again, one wheel notch a frame, the pointer in the middle of the screen.
Script LevelMenuScript(engine::Runtime& runtime, int width, int height) {
    runtime.LoadSceneNow(scenes::LevelMenuScene::kName);
    const float cx = static_cast<float>(width) * 0.5f, cy = static_cast<float>(height) * 0.5f;
    long t = 0;
    return [cx, cy, t](benchmark::UserCounters&) mutable {
        engine::Input::BeginFrame();
        engine::Input::MouseMove(cx, cy);
        engine::Input::Wheel(t++ % 120 < 60 ? -1.0f : 1.0f);
    };
}

void Carving(benchmark::State& state) {
    RunScreen(state, "carving", false, [](engine::Runtime& rt, int, int) { return CarvingScript(rt); });
}
void Showcase(benchmark::State& state) {
    RunScreen(state, "showcase", false,
              [](engine::Runtime& rt, int w, int) { return ShowcaseScript(rt, w); });
}
void LatheMenu(benchmark::State& state) {
    RunScreen(state, "lathe-menu", false, [](engine::Runtime& rt, int, int) { return LatheMenuScript(rt); });
}
void PuzzleBoard(benchmark::State& state) {
    RunScreen(state, "puzzle-board", true,
              [](engine::Runtime& rt, int, int) { return PuzzleBoardScript(rt); });
}
void LevelMenu(benchmark::State& state) {
    RunScreen(state, "level-menu", true,
              [](engine::Runtime& rt, int w, int h) { return LevelMenuScript(rt, w, h); });
}

void ScreenRows(benchmark::internal::Benchmark* b) {
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
        for (const int features : {0, 1})
            b->Args({w, h, features});
    b->ArgNames({"w", "h", "features"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
}

BENCHMARK(Carving)->Apply(ScreenRows);
BENCHMARK(Showcase)->Apply(ScreenRows);
BENCHMARK(LatheMenu)->Apply(ScreenRows);
BENCHMARK(PuzzleBoard)->Apply(ScreenRows);
BENCHMARK(LevelMenu)->Apply(ScreenRows);

}  // namespace

int main(int argc, char** argv) {
    // --screenshots=DIR is ours; everything else goes to the benchmark library.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        constexpr const char* kShots = "--screenshots=";
        if (i > 0 && std::strncmp(argv[i], kShots, std::strlen(kShots)) == 0) {
            shotsDir = argv[i] + std::strlen(kShots);
            fs::create_directories(shotsDir);
        } else {
            args.push_back(argv[i]);
        }
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
