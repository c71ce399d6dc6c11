// Frame time of the puzzle's level menu through the GL renderer (Mesa's software renderer here), at
// 540 x 960, with the 48 shipped levels and with ten times as many: while the list scrolls (every frame
// moves every tile) and while nothing happens. Reports the median and the 99th percentile; each measured
// frame runs the game loop and waits for the GL to finish.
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
#include "scenes/LevelMenuScene.h"

namespace {

namespace fs = std::filesystem;

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlWindow(int w, int h) {
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("menu bench", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window)
            context = SDL_GL_CreateContext(window);
        if (context)
            SDL_GL_MakeCurrent(window, context);
    }
    ~GlWindow() {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// range(0): how many copies of the shipped levels; range(1): 0 scrolling, 1 nothing happens.
void MenuFrame(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    const bool scrolling = state.range(1) == 0;
    const int w = 540, h = 960;
    const fs::path data = fs::temp_directory_path() / "turnery-menu-bench";
    fs::remove_all(data);
    fs::create_directories(data / "cache");
    fs::create_directories(data / "assets/Imgs");
    setenv("MESA_SHADER_CACHE_DIR", (data / "cache").c_str(), 1);
    setenv("XDG_CACHE_HOME", (data / "cache").c_str(), 1);
    std::vector<fs::path> shipped;
    for (const auto& e : fs::directory_iterator(fs::path(TURNERY_SOURCE_DIR) / "assets/puzzle/Imgs"))
        shipped.push_back(e.path());
    std::sort(shipped.begin(), shipped.end());
    for (int c = 0; c < copies; ++c)
        for (std::size_t i = 0; i < shipped.size(); ++i) {
            char name[48];
            std::snprintf(name, sizeof name, "%02d_%03d.png", c % 100, static_cast<int>(i % 1000));
            fs::copy_file(shipped[i], data / "assets/Imgs" / name);
        }
    GlWindow win(w, h);
    if (!win.context) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::Screen::Set(w, h);
    engine::Application::SetPersistentDataPath(data.string());
    engine::PlayerPrefs::Open(data.string());
    engine::Resources::SetRoot(data / "assets");
    engine::Application::SetContentRoots(
        {std::string(TURNERY_BINARY_DIR) + "/assets", std::string(TURNERY_SOURCE_DIR) + "/assets"});
    if (!engine::FontRasterizer::Current())
        platform::TtfFontRasterizer::InstallDefault();
    {
        platform::GlRenderer renderer(w, h);
        engine::Runtime runtime;
        runtime.SetRenderCallback([&] { renderer.RenderFrame(); });
        engine::SceneManager::Register(scenes::LevelMenuScene::kName, [] { scenes::LevelMenuScene::Build(); });
        runtime.LoadSceneNow(scenes::LevelMenuScene::kName);
        for (int i = 0; i < 5; ++i) {
            engine::Input::BeginFrame();
            runtime.Frame(1.0 / 60.0);
        }
        glFinish();

        std::vector<double> ms;
        int k = 0;
        for (auto _ : state) {
            engine::Input::BeginFrame();
            if (scrolling) {
                // Down the list and back up again, one wheel notch a frame.
                engine::Input::MouseMove(270.0f, 480.0f);
                engine::Input::Wheel(k++ % 120 < 60 ? -1.0f : 1.0f);
            }
            auto t0 = std::chrono::steady_clock::now();
            runtime.Frame(1.0 / 60.0);
            glFinish();
            auto t1 = std::chrono::steady_clock::now();
            const double s = std::chrono::duration<double>(t1 - t0).count();
            state.SetIterationTime(s);
            ms.push_back(s * 1000.0);
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["median_ms"] = ms[ms.size() / 2];
            state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        }
        state.counters["levels"] = static_cast<double>(copies * shipped.size());
        state.counters["drawn"] = renderer.lastFrameDrawn() ? 1 : 0;
    }
    engine::PlayerPrefs::Open("");
    engine::Application::SetPersistentDataPath("");
    fs::remove_all(data);
}

BENCHMARK(MenuFrame)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({10, 1})
    ->ArgNames({"copies", "idle"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);

}  // namespace
BENCHMARK_MAIN();
