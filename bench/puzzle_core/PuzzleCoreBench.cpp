// The puzzle board's hot paths on a 25x25 level: one mark change with its progress save (a drag does
// one every frame) and building the model when the screen opens.
#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "puzzle/BoardFixture.h"
#include "puzzle/Game.h"
#include "support/TempDir.h"

namespace {

constexpr int kSize = 25;

// A 25x25 picture with runs of several lengths in every line.
std::shared_ptr<engine::Texture2D> Picture() {
    auto tex = std::make_shared<engine::Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            bool black = ((x * 7 + y * 3) % 11) < 6 || x == y;
            tex->SetPixel(x, y, black ? engine::Color::black() : engine::Color::white());
        }
    return tex;
}

std::shared_ptr<engine::Texture2D> White() {
    auto tex = std::make_shared<engine::Texture2D>(kSize, kSize);
    tex->SetPixels(std::vector<engine::Color>(kSize * kSize, engine::Color::white()));
    return tex;
}

// A data folder of its own for the progress files; the board is wired as the puzzle tests wire it.
struct Session {
    Session() {
        engine::Application::SetPersistentDataPath(dir.str());
        engine::Debug::SetConsoleLevel(engine::Debug::Level::Error);  // LoadLvl's path lines
    }
    ~Session() { engine::Application::SetPersistentDataPath(""); }

    engine::Runtime rt;
    test_support::TempDir dir{"puzzle-bench"};
};

// Every call changes a cell, so every call writes the file: the worst case of a drag.
void BM_SetTileWithSave(benchmark::State& state) {
    Session s;
    puzzle_test::Board board;
    board.Load(Picture(), White(), 0);
    puzzle::Game* game = board.game;
    game->ResetField();
    int i = 0;
    for (auto _ : state) {
        const int x = i % kSize, y = (i / kSize) % kSize;
        const bool fill = (i / (kSize * kSize)) % 2 == 0;
        game->SetTile({x, y, 0}, fill ? puzzle::TypeCheck::Yes : puzzle::TypeCheck::None);
        ++i;
    }
}
BENCHMARK(BM_SetTileWithSave)->Unit(benchmark::kMicrosecond);

// A drag resting on a cell re-applies its mark every frame; the file already holds it.
void BM_SetTileSameMark(benchmark::State& state) {
    Session s;
    puzzle_test::Board board;
    board.Load(Picture(), White());
    puzzle::Game* game = board.game;
    game->ResetField();
    game->SetTile({12, 12, 0}, puzzle::TypeCheck::Yes);
    for (auto _ : state)
        game->SetTile({12, 12, 0}, puzzle::TypeCheck::Yes);
}
BENCHMARK(BM_SetTileSameMark)->Unit(benchmark::kMicrosecond);

// The two halves of the save, to see where a slow SetTile spends its time.
void BM_EncodePaint(benchmark::State& state) {
    auto paint = Picture();
    for (auto _ : state)
        benchmark::DoNotOptimize(paint->EncodeToPNG());
}
BENCHMARK(BM_EncodePaint)->Unit(benchmark::kMicrosecond);

void BM_WriteProgressFile(benchmark::State& state) {
    Session s;
    const std::vector<std::uint8_t> png = Picture()->EncodeToPNG();
    const std::string path = s.dir / "GAME_0.png";
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::AtomicFile::Write(path, png));
}
BENCHMARK(BM_WriteProgressFile)->Unit(benchmark::kMicrosecond);

void BM_GetField(benchmark::State& state) {
    Session s;
    auto picture = Picture();
    auto paint = White();
    puzzle_test::Board first;  // draws the shared art once, outside the timing
    for (auto _ : state) {
        state.PauseTiming();
        puzzle::Game* game = puzzle_test::Board().game;
        state.ResumeTiming();
        game->field = game->GetField(*picture, *paint);
        benchmark::DoNotOptimize(game->field);
        state.PauseTiming();
        engine::Object::DestroyImmediate(game->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GetField)->Unit(benchmark::kMicrosecond);

// Opening the screen: the model, then every cell re-applied (each one a save; only the first writes).
void BM_OpenLevel(benchmark::State& state) {
    Session s;
    auto picture = Picture();
    auto paint = White();
    auto item = std::make_shared<puzzle::ItemsStarted>();
    item->sp = engine::Sprite::Create(picture, 1.0f);
    item->sp_mainMenu = engine::Sprite::Create(paint, 1.0f);
    puzzle_test::Board first;  // draws the shared art once, outside the timing
    for (auto _ : state) {
        state.PauseTiming();
        puzzle::Game* game = puzzle_test::Board().game;
        game->itSt = item;
        state.ResumeTiming();
        game->field = game->GetField(*picture, *paint);
        game->ResetField();
        state.PauseTiming();
        engine::Object::DestroyImmediate(game->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
