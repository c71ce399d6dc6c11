// Frame time of the demo scene (a ~2,000-vertex spindle, chisel, shavings, tiles, interface) at phone
// resolutions. Each measured frame runs the game loop, draws and waits for the GL to finish, so the
// software renderer's work is counted. Reports the median and the 99th percentile.
//
//   bench/render_bench                           all cores
//   LP_NUM_THREADS=2 taskset -c 0,1 bench/render_bench   like a two-core machine
//
// The counters show what the renderer chose: msaa (samples), scale (the world's render scale) and
// to_window (1 when the frame is drawn straight into the window); drawn is 1 when the last timed frame
// was drawn.
//
// The empty studio (scene 1) and the frame without a camera (scene 2) never change, so the renderer
// would leave every frame after the first undrawn; those rows invalidate it before each timed frame,
// so they time what drawing that still frame costs.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "demo/DemoScene.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "platform/gl/GlRenderer.h"
#include "support/BenchGlWindow.h"
#include "support/FrameTimes.h"

namespace {

void DemoFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int samples = static_cast<int>(state.range(2));
    // 0 the demo, 1 an empty studio, 2 no camera; the demo without 3 its interface, 4 the spindle,
    // 5 the shavings, 6 the chisel, 7 the parquet.
    const int what = static_cast<int>(state.range(3));
    // The world's render scale in percent; 0 lets the renderer choose.
    const int scalePercent = static_cast<int>(state.range(4));
    bench_support::BenchGlWindow win("render bench", w, h,
                                     std::filesystem::temp_directory_path() / "turnery-render-bench-cache");
    if (!win.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::Screen::Set(w, h);
    {
        platform::GlRenderer renderer(w, h, samples,
                                      scalePercent == 0 ? platform::GlRenderer::kAutoRenderScale
                                                        : static_cast<float>(scalePercent) / 100.0f);
        engine::Runtime runtime;
        renderer.SetWorld(&runtime.renderWorld());
        runtime.SetRenderCallback([&] { renderer.RenderFrame(); });
        // The demo with its spindle sampled a little finer: about 2,000 vertices, like a carved piece.
        engine::SceneManager::Register(demo::DemoScene::kName, [] { demo::DemoScene::Build(1.12f); });
        engine::SceneManager::Register("studio", [what] {
            if (what == 1) {
                auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
                cam->clearFlags = engine::Camera::ClearFlags::Gradient;
            }
        });
        runtime.LoadSceneNow(what == 1 || what == 2 ? "studio" : demo::DemoScene::kName);
        const char* hide[] = {nullptr, nullptr, nullptr, "Canvas", "Wood", "Shavings", "Chisel", "Parquet"};
        if (what >= 3 && what <= 7)
            for (engine::GameObject* g : runtime.activeScene()->AllObjects())
                if (g->name() == hide[what])
                    g->SetActive(false);
        for (int i = 0; i < 5; ++i)
            runtime.Frame(1.0 / 60.0);
        glFinish();
        int vertices = 0;
        for (engine::GameObject* g : runtime.activeScene()->AllObjects())
            if (g->name() == "Wood")
                vertices = g->GetComponent<engine::MeshFilter>()->mesh()->vertexCount();

        const bool still = what == 1 || what == 2;
        bench_support::FrameTimes times;
        for (auto _ : state) {
            if (still)
                renderer.Invalidate();
            times.Time(state, [&] { runtime.Frame(1.0 / 60.0); });
        }
        times.Report(state);
        state.counters["piece_vertices"] = vertices;
        state.counters["msaa"] = renderer.samples();
        state.counters["scale"] = renderer.renderScale();
        state.counters["to_window"] = renderer.drawsToWindow() ? 1 : 0;
        state.counters["drawn"] = renderer.lastFrameDrawn() ? 1 : 0;
    }
}

// Samples -1 and scale 0 are the renderer's own choices (what the game gets); the rows with scale 100
// draw the world at full resolution; scenes 1 to 7 take the frame apart.
BENCHMARK(DemoFrame)
    ->Args({540, 960, -1, 0, 0})
    ->Args({1080, 1920, -1, 0, 0})
    ->Args({540, 960, 0, 0, 100})
    ->Args({540, 960, 4, 0, 100})
    ->Args({1080, 1920, 0, 0, 100})
    ->Args({1080, 1920, 4, 0, 100})
    ->Args({1080, 1920, 0, 1, 100})
    ->Args({1080, 1920, 0, 2, 100})
    ->Args({540, 960, 0, 1, 100})
    ->Args({540, 960, 0, 2, 100})
    ->Args({540, 960, 0, 3, 100})
    ->Args({540, 960, 0, 4, 100})
    ->Args({540, 960, 0, 5, 100})
    ->Args({540, 960, 0, 6, 100})
    ->Args({540, 960, 0, 7, 100})
    ->ArgNames({"w", "h", "samples", "scene", "scale"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
