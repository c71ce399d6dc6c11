/*
 * Drives the puzzle scene for the tests by turning board cells and interface paths into screen
 * points and feeding them as input. Input is queued inside Step, so each call here advances the
 * game by at least one frame. Open comes first, since the other helpers look up objects the scene
 * creates.
 */
#include "ScreenFixture.h"

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "scenes/PuzzleScene.h"

namespace puzzle_screen {

using engine::Input;
using engine::Vector2;

// Rows run top first while cell y counts from the bottom: cell (x, y) is kRing[4 - y][x].
const std::vector<std::string> kRing = {
    "#####", "#...#", "#.#.#", "#...#", "#####",
};

ScreenTest::ScreenTest() : PuzzleSceneTest("puzzle-screen") {
    engine::SceneManager::Register("Game", [this] {
        ++loads;
        scenes::PuzzleScene::Build();
    });
}

void ScreenTest::Open(int level, bool firstStart) {
    engine::PlayerPrefs::SetInt(puzzle::GameSett::kLevel, level);
    // A first visit leaves the key as it is, so a value stored earlier in the same test still
    // counts.
    if (!firstStart)
        engine::PlayerPrefs::SetInt(puzzle::GameSett::kFirstStart, 1);
    rt->LoadSceneNow("Game");
    Step();
}

Vector2 ScreenTest::Cell(int x, int y) const {
    const engine::Vector3 w = game()->tilemap->GetCellCenterWorld({x, y, 0});
    // Projected at each call; a point kept across a zoom or pan no longer matches its cell.
    return Vector2(engine::Camera::main()->WorldToScreenPoint(w));
}

Vector2 ScreenTest::At(const std::string& path) const {
    engine::GameObject* g = Find(path);
    EXPECT_NE(g, nullptr) << path;
    // EXPECT_NE records the failure but does not return, so null must stop here.
    if (!g)
        return {};
    return engine::RectTransform::Of(g)->ScreenRect().center();
}

void ScreenTest::MoveTo(Vector2 p) {
    Step([p] { Input::MouseMove(p.x, p.y); });
}

void ScreenTest::HoldCell(int x, int y) {
    Down(Cell(x, y));
    // The button stays down; the caller ends the press with Up.
    Wait(1.0);
}

void ScreenTest::ButtonDown(int button, Vector2 p) {
    Step([=] {
        Input::MouseMove(p.x, p.y);
        Input::MouseButton(button, true);
    });
}

void ScreenTest::ButtonUp(int button, Vector2 p) {
    Step([=] {
        Input::MouseMove(p.x, p.y);
        Input::MouseButton(button, false);
    });
}

void ScreenTest::Hold(const std::string& key, bool down) {
    Step([=] { Input::Key(key, down); });
}

void ScreenTest::FingerDown(int id, Vector2 p) {
    Step([=] { Input::TouchDown(id, p.x, p.y); });
}

void ScreenTest::FingerMove(int id, Vector2 p) {
    Step([=] { Input::TouchMove(id, p.x, p.y); });
}

void ScreenTest::FingerUp(int id, Vector2 p) {
    Step([=] { Input::TouchUp(id, p.x, p.y); });
}

std::vector<std::string> ScreenTest::Marks() const {
    nlohmann::json entry;
    game()->Report(entry);
    return entry["marks"].get<std::vector<std::string>>();
}

void ScreenTest::Click(const std::string& path) {
    Tap(At(path));
}

}  // namespace puzzle_screen
