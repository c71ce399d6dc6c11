// Frame time of the lathe's two 3D screens through the GL renderer (Mesa's software renderer here),
// with the renderer's still-world picture on and off: the carving screen while the chisel is dragged
// into the spinning blank (it cuts every frame), and the showcase while the piece is turned round by
// a drag. Each measured frame runs the game loop, draws and waits for the GL to finish. Reports the
// median and the 99th percentile; the counters show how many pictures of the still world were drawn
// and how many frames started from one.
//
//   LP_NUM_THREADS=2 taskset -c 6,7 bench/lathe_screen_bench      like a two-core phone
//
// PictureCopy times that copy alone (colour and depth of the world target's size, into a target of
// ours or into the window).
//
// With TURNERY_BENCH_SHOTS=DIR set, each row saves its last frame as DIR/<screen>-<w>x<h>-<on|off>.png.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Texture2D.h"
#include "lathe/MoveCutter.h"
#include "lathe/Wood.h"
#include "platform/gl/GlRenderTargets.h"
#include "platform/gl/GlRenderer.h"
#include "scenes/GameScene.h"
#include "scenes/ShowCaseScene.h"
#include "screens/MyGameManager.h"
#include "support/BenchGameFolders.h"
#include "support/BenchGlWindow.h"
#include "support/FrameTimes.h"

namespace {

namespace fs = std::filesystem;

// The pointer for frame k on the carving screen: the chisel swept slowly along the blank, its tip held
// a little inside the wood (deeper on the way back), the button held down.
void CarvingPointer(int k) {
    lathe::MoveCutter* cutter = lathe::MoveCutter::moveCutter.get();
    lathe::Wood* wood = cutter ? cutter->wood.get() : nullptr;
    engine::Camera* cam = engine::Camera::main();
    if (!wood || !cam)
        return;
    const engine::Vector3 w = wood->transform()->position();
    const float phase = static_cast<float>(k % 240) / 240.0f;  // four seconds along and back
    const float along = phase < 0.5f ? phase * 4.0f - 1.0f : 3.0f - phase * 4.0f;
    const float depth = phase < 0.5f ? 0.85f : 0.7f;
    const float tipY = w.y - wood->Size.y + depth * wood->Size.y;
    const engine::Vector3 s = cam->WorldToScreenPoint(
        {w.x + along * wood->Size.x * 0.9f, tipY - 0.9f - (cutter->MaxY + 0.02f), 0.0f});
    engine::Input::MouseMove(s.x, s.y);
    engine::Input::MouseButton(0, true);
}

// The pointer for frame k on the showcase: a drag to and fro across the piece's middle.
void ShowCasePointer(int k, int w, int h) {
    const float phase = static_cast<float>(k % 120) / 120.0f;
    const float swing = std::sin(phase * 6.2831853f);
    engine::Input::MouseMove(static_cast<float>(w) * (0.5f + 0.3f * swing), static_cast<float>(h) * 0.55f);
    engine::Input::MouseButton(0, true);
}

// What the carving screen's Next button hands the showcase: a copy of the piece on the lathe.
bool CarryPiece() {
    lathe::MoveCutter* cutter = lathe::MoveCutter::moveCutter.get();
    return screens::MyGameManager::CarryToShowcase(cutter ? cutter->wood.get() : nullptr);
}

// range(0) 0 carving, 1 showcase; range(1), range(2) the frame size; range(3) 1 the still world kept.
void LatheScreen(benchmark::State& state) {
    const bool carving = state.range(0) == 0;
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    const bool kept = state.range(3) != 0;
    const fs::path data = fs::temp_directory_path() / "turnery-lathe-screen-bench";
    fs::remove_all(data);
    fs::create_directories(data);
    bench_support::BenchGlWindow win("lathe screen bench", w, h, data / "cache");
    if (!win.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    bench_support::BenchGameFolders folders(data / "home", data / "home", w, h);
    engine::PlayerPrefs::SetInt("carveHintSeen", 1);
    {
        platform::GlRenderer renderer(w, h);
        platform::GlRendererFeatures features;
        features.staticWorld = kept;
        renderer.SetFeatures(features);
        engine::Runtime runtime;
        renderer.SetWorld(&runtime.renderWorld());
        runtime.SetRenderCallback([&] { renderer.RenderFrame(); });
        scenes::GameScene::Register();
        scenes::ShowCaseScene::Register();
        runtime.LoadSceneNow(scenes::GameScene::kName);
        int k = 0;
        if (!carving) {
            // A piece carved for two seconds, carried to the showcase as the Next button carries it.
            for (; k < 120; ++k) {
                engine::Input::BeginFrame();
                CarvingPointer(k);
                runtime.Frame(1.0 / 60.0);
            }
            engine::Input::Reset();
            if (!CarryPiece()) {
                state.SkipWithError("no piece to carry");
                return;
            }
            runtime.Frame(1.0 / 60.0);
            runtime.LoadSceneNow(scenes::ShowCaseScene::kName);
        }
        auto frame = [&] {
            engine::Input::BeginFrame();
            if (carving)
                CarvingPointer(k);
            else
                ShowCasePointer(k, w, h);
            ++k;
            runtime.Frame(1.0 / 60.0);
        };
        for (int i = 0; i < 30; ++i)
            frame();
        glFinish();

        bench_support::FrameTimes times;
        for (auto _ : state)
            times.Time(state, frame);
        times.Report(state);
        state.counters["scale"] = renderer.renderScale();
        state.counters["msaa"] = renderer.samples();
        state.counters["pictures"] = static_cast<double>(renderer.staticWorldStats().drawn);
        state.counters["from_picture"] = static_cast<double>(renderer.staticWorldStats().copied);
        if (const char* dir = std::getenv("TURNERY_BENCH_SHOTS")) {
            engine::Texture2D shot(1, 1);
            if (renderer.CaptureFrame(shot)) {
                fs::create_directories(dir);
                const std::string name = std::string(carving ? "carving" : "showcase") + "-" +
                                         std::to_string(w) + "x" + std::to_string(h) + "-" +
                                         (kept ? "on" : "off") + ".png";
                const auto png = shot.EncodeToPNG();
                std::ofstream(fs::path(dir) / name, std::ios::binary)
                    .write(reinterpret_cast<const char*>(png.data()),
                           static_cast<std::streamsize>(png.size()));
            }
        }
        engine::Input::Reset();
    }
}

// The copy that starts a camera's pass from the picture alone: colour and depth of a w x h target into
// another of the same formats, as the world target at that size is made, or into the window's own
// buffers (where the world goes when it is drawn at full size without multisampling).
void PictureCopy(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const bool window = state.range(2) != 0;
    const fs::path data = fs::temp_directory_path() / "turnery-picture-copy-bench";
    bench_support::BenchGlWindow win("picture copy bench", w, h, data / "cache");
    if (!win.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    GLuint fbo[2] = {0, 0}, color[2] = {0, 0}, depth[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        platform::GlRenderTargets::MakeTarget(w, h, GL_LINEAR, true, fbo[i], color[i], depth[i]);
    for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo[i]);
        glClearColor(0.2f * static_cast<float>(i), 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glFinish();
    bench_support::FrameTimes times;
    for (auto _ : state)
        times.Time(state, [&] {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo[0]);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window ? 0 : fbo[1]);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        });
    times.Report(state);
    glDeleteFramebuffers(2, fbo);
    glDeleteTextures(2, color);
    glDeleteRenderbuffers(2, depth);
}

BENCHMARK(PictureCopy)
    ->ArgsProduct({{540}, {960}, {0, 1}})
    ->ArgsProduct({{1080}, {1920}, {0, 1}})
    ->ArgNames({"w", "h", "into_window"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

BENCHMARK(LatheScreen)
    ->ArgsProduct({{0, 1}, {540}, {960}, {1, 0}})
    ->ArgsProduct({{0, 1}, {1080}, {1920}, {1, 0}})
    ->ArgNames({"showcase", "w", "h", "kept"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
