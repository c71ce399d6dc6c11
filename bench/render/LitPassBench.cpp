// One full-screen pass of each lit surface kind, with the cheaper lighting of a software rasterizer and
// with the full lighting: a gently curved sheet (a wide piece of a turned cylinder, its axis across the
// screen) covers the whole frame, drawn at full resolution. The row with no sheet is the frame's cost
// without it (the clear and the presenting copy); the difference is the lit pass.
//
//   LP_NUM_THREADS=2 taskset -c 4,5 bench/render_bench --benchmark_filter=LitPass

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "platform/gl/GlRenderer.h"
#include "support/BenchGlWindow.h"
#include "support/FrameTimes.h"

namespace {

using engine::Color;
using engine::ShaderKind;
using engine::Vector3;

// A piece of a cylinder about the x axis, radius 1.4, bulging toward a camera that looks along +z.
void CurvedSheet(engine::Mesh& mesh) {
    constexpr int kCols = 40, kRows = 40;
    constexpr float kRadius = 1.4f, kHalfAngle = 0.9f, kHalfWidth = 0.7f;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int r = 0; r <= kRows; ++r)
        for (int c = 0; c <= kCols; ++c) {
            const float a = kHalfAngle * (2.0f * static_cast<float>(r) / kRows - 1.0f);
            vertices.push_back({kHalfWidth * (2.0f * static_cast<float>(c) / kCols - 1.0f),
                                kRadius * std::sin(a), -kRadius * std::cos(a)});
        }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const int i = r * (kCols + 1) + c, up = i + kCols + 1;
            triangles.insert(triangles.end(), {i, up, up + 1, i, up + 1, i + 1});
        }
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(triangles, 0);
    mesh.RecalculateNormals();
}

void LitPass(benchmark::State& state) {
    // -1 no sheet; 0 plain, 1 outer wood, 2 cut wood, 3 metal, 4 plain with a glossy finish.
    const int kind = static_cast<int>(state.range(0));
    const bool cheap = state.range(1) != 0;
    constexpr int kW = 1080, kH = 1920;
    bench_support::BenchGlWindow win("lit pass bench", kW, kH,
                                     std::filesystem::temp_directory_path() / "turnery-render-bench-cache");
    if (!win.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::Screen::Set(kW, kH);
    platform::GlRenderer renderer(kW, kH, 0, 1.0f);
    platform::GlRendererFeatures features;
    features.cheapLighting = cheap;
    features.staticWorld = false;  // the sheet is drawn every frame
    renderer.SetFeatures(features);
    engine::Runtime runtime;
    renderer.SetWorld(&runtime.renderWorld());
    runtime.SetRenderCallback([&] { renderer.RenderFrame(); });

    engine::SceneManager::Register("lit pass", [kind] {
        auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        cam->transform()->localPosition = {0, 0, -10};
        cam->orthographic = true;
        cam->orthographicSize = 1.0f;
        cam->backgroundColor = Color::black();
        if (kind >= 0) {
            struct Look {
                ShaderKind shader;
                Color color;
                float gloss, metal;
            };
            const Look looks[] = {{ShaderKind::Standard, {0.62f, 0.45f, 0.32f, 1}, 0.3f, 0.0f},
                                  {ShaderKind::WoodOuter, Color::white(), 0.12f, 0.0f},
                                  {ShaderKind::WoodInner, Color::white(), 0.3f, 0.0f},
                                  {ShaderKind::Metal, {0.86f, 0.87f, 0.9f, 1}, 0.82f, 1.0f},
                                  {ShaderKind::Standard, {0.7f, 0.2f, 0.15f, 1}, 0.8f, 0.0f}};
            const Look& look = looks[kind];
            engine::GameObject* sheet = engine::GameObject::Create("Sheet");
            CurvedSheet(*sheet->AddComponent<engine::MeshFilter>()->mesh());
            sheet->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(
                engine::Material::Lit(look.shader, "Sheet", look.color, look.gloss, look.metal));
        }
    });
    runtime.LoadSceneNow("lit pass");
    for (int i = 0; i < 5; ++i)
        runtime.Frame(1.0 / 60.0);
    glFinish();

    // The sheet rocks a little about its axis, so every frame is drawn anew (an unchanged one is not).
    engine::GameObject* sheet = engine::GameObject::FindByPath("Sheet");
    engine::Camera* cam = engine::Camera::main();
    bench_support::FrameTimes times;
    int frame = 0;
    for (auto _ : state)
        times.Time(state, [&] {
            if (sheet)
                sheet->transform()->set_localEulerAngles({++frame % 2 == 0 ? 2.0f : -2.0f, 0, 0});
            else
                cam->backgroundColor = frame++ % 2 == 0 ? Color::black() : Color{0.01f, 0.01f, 0.01f, 1};
            runtime.Frame(1.0 / 60.0);
        });
    times.Report(state);
    state.counters["cheap"] = platform::GlMeshPass::CheapLighting(cheap, renderer.software()) ? 1 : 0;
}

BENCHMARK(LitPass)
    ->ArgsProduct({{-1, 0, 1, 2, 3, 4}, {0, 1}})
    ->ArgNames({"kind", "cheap"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
