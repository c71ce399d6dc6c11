/*
 * Measures two interface costs on the same menu scene: collecting the canvas draw commands and
 * finding what lies under a pointer. Both benchmarks build a Menu with 30 or 120 tiles before the
 * timed loop, so building it is not counted. Each reuses one output vector across iterations. Only
 * the drawing benchmark installs a font rasterizer, and it removes it at the end.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "platform/ttf/TtfFontRasterizer.h"

namespace {

// A level menu as the puzzle shows it: a title, a scroll list of `tiles` numbered tiles, two buttons.
struct Menu {
    // As a member, the runtime exists before the constructor body creates objects and lasts as
    // long as the menu.
    engine::Runtime rt;
    explicit Menu(int tiles) {
        engine::Screen::Set(1080, 1920);
        engine::GameObject* canvas = engine::UIFactory::CreateCanvas("Canvas");
        engine::UIFactory::CreateEventSystem();
        engine::UIFactory::CreateText(canvas->transform(), "Title", "Levels", {500, 80}, 44);
        engine::ScrollRect* list =
            engine::UIFactory::CreateScrollList(canvas->transform(), "List", {500, 700}, {144, 144}, 3);
        for (int i = 0; i < tiles; ++i)
            engine::UIFactory::CreateButton(list->content->transform(), "Tile", std::to_string(i + 1),
                                            {144, 144});
        engine::UIFactory::CreateButton(canvas->transform(), "Back", "BACK");
        engine::UIFactory::CreateButton(canvas->transform(), "Play", "PLAY");
        // Runs one frame outside the timed loops, so first-frame work isn't measured.
        rt.Frame(1.0 / 60.0);
    }
};

void BM_CollectDrawCommands(benchmark::State& state) {
    platform::TtfFontRasterizer::InstallDefault();
    Menu menu(static_cast<int>(state.range(0)));
    std::vector<engine::UIDrawCommand> out;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later passes needn't grow the vector again.
        out.clear();
        engine::Canvas::CollectDrawCommands(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["commands"] = static_cast<double>(out.size());
    engine::FontRasterizer::Install(nullptr);
}
BENCHMARK(BM_CollectDrawCommands)->Arg(30)->Arg(120);

void BM_PointerOverInterface(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    std::vector<engine::RaycastResult> hits;
    for (auto _ : state) {
        hits.clear();
        // Halfway across the 1080 wide screen and 60 short of half its height.
        engine::EventSystem::RaycastAllAt({540, 900}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_PointerOverInterface)->Arg(30)->Arg(120);

}  // namespace

BENCHMARK_MAIN();
