// Frame time of the puzzle screen on the 25x25 level through the GL renderer (Mesa's software
// renderer here), at 540 x 960: while the player drag-paints a row (every frame changes the board), and
// while nothing happens (the renderer then leaves the frame undrawn). Reports the median and the 99th
// percentile; each measured frame runs the game loop and waits for the GL to finish.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 bench/puzzle_bench --benchmark_filter=Board   like a two-core phone

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ui/FontRasterizer.h"
#include "platform/gl/GlRenderer.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "puzzle/Game.h"
#include "scenes/PuzzleScene.h"
#include "support/BenchGameFolders.h"
#include "support/BenchGlWindow.h"
#include "support/FrameTimes.h"

namespace {

namespace fs = std::filesystem;

// 0: drag painting along a row, back and forth; 1: nothing happens; 2: nothing happens, every frame
// drawn all the same (what a still frame would cost without leaving it undrawn).
void BoardFrame(benchmark::State& state) {
    const int what = static_cast<int>(state.range(0));
    const int w = 540, h = 960;
    const fs::path data = fs::temp_directory_path() / "turnery-puzzle-bench";
    fs::remove_all(data);
    bench_support::BenchGlWindow win("puzzle bench", w, h, data / "cache");
    if (!win.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    bench_support::BenchGameFolders folders(data, fs::path(TURNERY_SOURCE_DIR) / "assets" / "puzzle", w, h);
    engine::PlayerPrefs::SetInt("FirstStart", 1);
    engine::PlayerPrefs::SetInt("Level", 47);  // the lion, 25 x 25
    {
        platform::GlRenderer renderer(w, h);
        engine::Runtime runtime;
        renderer.SetWorld(&runtime.renderWorld());
        runtime.SetRenderCallback([&] {
            if (what == 2)
                renderer.Invalidate();
            renderer.RenderFrame();
        });
        engine::SceneManager::Register(scenes::PuzzleScene::kName, [] { scenes::PuzzleScene::Build(); });
        runtime.LoadSceneNow(scenes::PuzzleScene::kName);
        auto frame = [&] {
            engine::Input::BeginFrame();
            runtime.Frame(1.0 / 60.0);
        };
        for (int i = 0; i < 5; ++i)
            frame();
        puzzle::Game* game = puzzle::Game::getInstance();
        engine::Camera* cam = engine::Camera::main();
        auto cell = [&](int x, int y) {
            return cam->WorldToScreenPoint(game->tilemap->GetCellCenterWorld({x, y, 0}));
        };
        if (what == 0) {
            const engine::Vector3 p = cell(0, 12);
            engine::Input::BeginFrame();
            engine::Input::MouseMove(p.x, p.y);
            engine::Input::MouseButton(0, true);
            runtime.Frame(1.0 / 60.0);
            for (int i = 0; i < 50; ++i)
                frame();  // held: drag painting starts
        }
        glFinish();

        bench_support::FrameTimes times;
        int k = 0;
        for (auto _ : state) {
            if (what == 0) {
                const int x = k % 50 < 25 ? k % 25 : 24 - k % 25;
                const engine::Vector3 p = cell(x, 12);
                engine::Input::BeginFrame();
                engine::Input::MouseMove(p.x, p.y);
                ++k;
            } else {
                engine::Input::BeginFrame();
            }
            times.Time(state, [&] { runtime.Frame(1.0 / 60.0); });
        }
        times.Report(state);
        state.counters["drawn"] = renderer.lastFrameDrawn() ? 1 : 0;
        state.counters["msaa"] = renderer.samples();
        state.counters["scale"] = renderer.renderScale();
        state.counters["painting"] = game->IsMoveClick ? 1 : 0;
    }
}

BENCHMARK(BoardFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("painting0_idle1_idledrawn2")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);

}  // namespace
