// Frame time of the puzzle's level menu through the GL renderer (Mesa's software renderer here), at
// 540 x 960, with the 48 shipped levels, with the real content (the packs too) and with ten times 48: while
// the list scrolls (every frame moves every tile) and while nothing happens. Reports the median and the 99th
// percentile; each measured frame runs the game loop and waits for the GL to finish.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 bench/menu_bench      like a two-core phone

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ui/FontRasterizer.h"
#include "platform/gl/GlRenderer.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "puzzle/GameSett.h"
#include "scenes/LevelMenuScene.h"
#include "support/BenchGameFolders.h"
#include "support/BenchGlWindow.h"
#include "support/FrameTimes.h"

namespace {

namespace fs = std::filesystem;

// range(0): how many copies of the shipped levels, 0 for the real content (the shipped levels and
// every pack); range(1): 0 scrolling, 1 nothing happens.
void MenuFrame(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    const bool scrolling = state.range(1) == 0;
    const int w = 540, h = 960;
    const fs::path data = fs::temp_directory_path() / "turnery-menu-bench";
    fs::remove_all(data);
    fs::create_directories(data / "assets/Imgs");
    if (copies == 0)
        fs::copy(fs::path(TURNERY_SOURCE_DIR) / "assets/puzzle/Packs", data / "assets/Packs",
                 fs::copy_options::recursive);
    std::vector<fs::path> shipped;
    for (const auto& e : fs::directory_iterator(fs::path(TURNERY_SOURCE_DIR) / "assets/puzzle/Imgs"))
        shipped.push_back(e.path());
    std::sort(shipped.begin(), shipped.end());
    for (int c = 0; c < std::max(copies, 1); ++c)
        for (std::size_t i = 0; i < shipped.size(); ++i) {
            char name[48];
            std::snprintf(name, sizeof name, "%02d_%03d.png", c % 100, static_cast<int>(i % 1000));
            fs::copy_file(shipped[i], data / "assets/Imgs" / name);
        }
    bench_support::BenchGlWindow win("menu bench", w, h, data / "cache");
    if (!win.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    bench_support::BenchGameFolders folders(data, data / "assets", w, h);
    {
        platform::GlRenderer renderer(w, h);
        engine::Runtime runtime;
        runtime.SetRenderCallback([&] { renderer.RenderFrame(); });
        engine::SceneManager::Register(scenes::LevelMenuScene::kName,
                                       [] { scenes::LevelMenuScene::Build(); });
        runtime.LoadSceneNow(scenes::LevelMenuScene::kName);
        for (int i = 0; i < 5; ++i) {
            engine::Input::BeginFrame();
            runtime.Frame(1.0 / 60.0);
        }
        glFinish();

        bench_support::FrameTimes times;
        int k = 0;
        for (auto _ : state) {
            engine::Input::BeginFrame();
            if (scrolling) {
                // Down the list and back up again, one wheel notch a frame.
                engine::Input::MouseMove(270.0f, 480.0f);
                engine::Input::Wheel(k++ % 120 < 60 ? -1.0f : 1.0f);
            }
            times.Time(state, [&] { runtime.Frame(1.0 / 60.0); });
        }
        times.Report(state);
        if (auto* sett = puzzle::GameSett::getInstance())
            state.counters["levels"] = static_cast<double>(sett->ItemsImg.size());
        state.counters["drawn"] = renderer.lastFrameDrawn() ? 1 : 0;
    }
}

BENCHMARK(MenuFrame)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->ArgNames({"copies", "idle"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);

}  // namespace
BENCHMARK_MAIN();
