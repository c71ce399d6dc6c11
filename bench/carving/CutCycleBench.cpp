// One cut cycle of the carving screen as the chisel control runs it every 20 ms physics step: the
// world copy, the bounds test, the cut, and after an effective cut the rebuild of the displayed mesh
// (rings, hard edges, normals). Goal: under 100 microseconds at 200 profile points.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "lathe/Contour.h"
#include "lathe/Wood.h"

namespace {

using lathe::Contour;

// A profile of n points (n >= 4): both ends on the axis, a comb of teeth between radius 1 and 0.75
// along the surface. No point is collinear with or crowded by its neighbours, so the cleanup after a
// cut keeps them all, and every tooth is a hard edge (ring copies): the heaviest mesh for its size.
Contour CombProfile(int n) {
    Contour c{{-2.0f, 0.0f}};
    const int teeth = n - 2;
    for (int i = 0; i < teeth; ++i) {
        const float x = -2.0f + 4.0f * static_cast<float>(i) / static_cast<float>(teeth - 1);
        c.push_back({x, i % 2 == 0 ? -1.0f : -0.75f});
    }
    c.push_back({2.0f, 0.0f});
    return c;
}

// A narrow chisel taking the tip off one tooth in the middle (off the surface of the blank at 4
// points): every cycle removes a little and the profile keeps its size.
Contour Notch(int n) {
    if (n <= 4)
        return {{0.013f, -3.0f}, {0.013f, -0.97f}, {0.019f, -0.97f}, {0.019f, -3.0f}};
    const int teeth = n - 2;
    const int i = (teeth / 2) & ~1;  // an even tooth: on the surface
    const float x = -2.0f + 4.0f * static_cast<float>(i) / static_cast<float>(teeth - 1);
    return {{x - 0.003f, -3.0f}, {x - 0.003f, -0.97f}, {x + 0.003f, -0.97f}, {x + 0.003f, -3.0f}};
}

// A chisel far below the piece: the bounds test turns it away.
const Contour kAway{{0.0f, -9.0f}, {0.0f, -8.0f}, {0.5f, -8.0f}, {0.5f, -9.0f}};

class Fixture {
public:
    Fixture() {
        engine::GameObject* go = engine::GameObject::Create("Wood");
        go->SetActive(false);
        wood = go->AddComponent<lathe::Wood>();
        wood->MaterialIn = std::make_shared<engine::Material>(engine::ShaderKind::WoodInner);
        wood->MaterialOut = std::make_shared<engine::Material>(engine::ShaderKind::WoodOuter);
        go->SetActive(true);
    }
    engine::Runtime rt;
    lathe::Wood* wood = nullptr;
};

void BM_CutCycleWithMeshRebuild(benchmark::State& state) {
    Fixture f;
    const int n = static_cast<int>(state.range(0));
    const Contour profile = n <= 4 ? Contour{{-2, 0}, {-2, -1}, {2, -1}, {2, 0}} : CombProfile(n);
    const Contour notch = Notch(n);
    Contour chisel;
    bool cut = true;
    for (auto _ : state) {
        f.wood->contour = profile;
        chisel = notch;
        cut = f.wood->CutContour(chisel) && cut;
    }
    if (!cut)
        state.SkipWithError("a cycle removed nothing");
    state.counters["points"] = static_cast<double>(f.wood->contour.size());
    state.counters["vertices"] = static_cast<double>(f.wood->mesh->vertexCount());
}
BENCHMARK(BM_CutCycleWithMeshRebuild)->Arg(4)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The cycle that removes nothing (chisel away from the piece): no cut, no mesh.
void BM_EmptyCycle(benchmark::State& state) {
    Fixture f;
    f.wood->contour = CombProfile(static_cast<int>(state.range(0)));
    Contour chisel;
    for (auto _ : state) {
        chisel = kAway;
        benchmark::DoNotOptimize(f.wood->CutContour(chisel));
    }
}
BENCHMARK(BM_EmptyCycle)->Arg(200)->Unit(benchmark::kMicrosecond);

// The mesh rebuild alone, to split the cost between the cut and the display.
void BM_MeshRebuild(benchmark::State& state) {
    Fixture f;
    const int n = static_cast<int>(state.range(0));
    f.wood->contour = n <= 4 ? Contour{{-2, 0}, {-2, -1}, {2, -1}, {2, 0}} : CombProfile(n);
    for (auto _ : state)
        f.wood->RebuildDisplay();
    state.counters["vertices"] = static_cast<double>(f.wood->mesh->vertexCount());
}
BENCHMARK(BM_MeshRebuild)->Arg(4)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
