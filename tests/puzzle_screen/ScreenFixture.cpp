#include "ScreenFixture.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "audio/SoundManagerv2.h"
#include "engine/Application.h"
#include "engine/AudioBackend.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/Msg.h"
#include "puzzle/MyRay.h"
#include "scenes/PuzzleScene.h"
#include "support/RecordingAudio.h"

namespace puzzle_screen {

using engine::Input;
using engine::Vector2;

const std::vector<std::string> kRing = {
    "#####", "#...#", "#.#.#", "#...#", "#####",
};

namespace {

engine::GameObject* Find(const std::string& path) {
    engine::Runtime* rt = engine::Runtime::Current();
    for (engine::Scene* s : rt->scenes())
        if (s)
            for (engine::GameObject* g : s->AllObjects())
                if (g->path() == path)
                    return g;
    return nullptr;
}

}  // namespace

ScreenTest::ScreenTest() {
    engine::Input::Reset();
    engine::Application::SetPersistentDataPath(dir.str());
    engine::PlayerPrefs::Open(dir.str());
    engine::Resources::SetRoot(dir.path() / "assets");
    engine::Application::SetContentRoots(
        {std::string(TURNERY_BINARY_DIR) + "/assets", std::string(TURNERY_SOURCE_DIR) + "/assets"});
    engine::Screen::Set(540, 960);
    test_support::RecordingAudio::Install();
    rt = std::make_unique<engine::Runtime>();
    engine::SceneManager::Register("Game", [this] {
        ++loads;
        scenes::PuzzleScene::Build();
    });
}

ScreenTest::~ScreenTest() {
    rt.reset();
    puzzle::GameSett::instance.reset();
    puzzle::Game::instance.reset();
    puzzle::PinchZoom::pinchZoom.reset();
    puzzle::Msg::instance.reset();
    puzzle::MyRay::instance.reset();
    audio::SoundManagerv2::Instance.reset();
    engine::AudioBackend::Install(nullptr);
    engine::Input::Reset();
    engine::PlayerPrefs::Open("");
    engine::Application::SetPersistentDataPath("");
    engine::Application::SetContentRoots({});
}

void ScreenTest::Levels(const std::vector<std::vector<std::string>>& pictures) {
    std::filesystem::create_directories(dir.path() / "assets/Imgs");
    int i = 0;
    for (const auto& rows : pictures) {
        const int h = static_cast<int>(rows.size());
        const int w = static_cast<int>(rows[0].size());
        engine::Texture2D tex(w, h);
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t v =
                    rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)] == '#' ? 0 : 255;
                tex.SetPixel32(x, h - 1 - r, {v, v, v, 255});
            }
        char name[32];
        std::snprintf(name, sizeof name, "assets/Imgs/%02d.png", i++);
        const std::vector<std::uint8_t> png = tex.EncodeToPNG();
        dir.Write(name, std::string(png.begin(), png.end()));
    }
}

void ScreenTest::Open(int level, bool firstStart) {
    engine::PlayerPrefs::SetInt(puzzle::GameSett::kLevel, level);
    if (!firstStart)
        engine::PlayerPrefs::SetInt(puzzle::GameSett::kFirstStart, 1);
    rt->LoadSceneNow("Game");
    Step();
}

void ScreenTest::Step(const std::function<void()>& feed, double dt) {
    Input::BeginFrame();
    if (feed)
        feed();
    rt->Frame(dt);
}

void ScreenTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Step();
}

void ScreenTest::Wait(double seconds) {
    Frames(static_cast<int>(seconds * 60.0 + 0.5));
}

Vector2 ScreenTest::Cell(int x, int y) const {
    const engine::Vector3 w = game()->tilemap->GetCellCenterWorld({x, y, 0});
    return Vector2(engine::Camera::main()->WorldToScreenPoint(w));
}

Vector2 ScreenTest::At(const std::string& path) const {
    engine::GameObject* g = Find(path);
    EXPECT_NE(g, nullptr) << path;
    if (!g)
        return {};
    return engine::RectTransform::Of(g)->ScreenRect().center();
}

void ScreenTest::Down(Vector2 p) {
    Step([p] {
        Input::MouseMove(p.x, p.y);
        Input::MouseButton(0, true);
    });
}

void ScreenTest::MoveTo(Vector2 p) {
    Step([p] { Input::MouseMove(p.x, p.y); });
}

void ScreenTest::Up(Vector2 p) {
    Step([p] {
        Input::MouseMove(p.x, p.y);
        Input::MouseButton(0, false);
    });
}

void ScreenTest::Key(const std::string& name) {
    Step([&name] { Input::Key(name, true); });
    Step([&name] { Input::Key(name, false); });
}

void ScreenTest::Tap(Vector2 p) {
    Down(p);
    Up(p);
}

void ScreenTest::HoldCell(int x, int y) {
    Down(Cell(x, y));
    Wait(1.0);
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

bool ScreenTest::Shown(const std::string& path) const {
    engine::GameObject* g = Find(path);
    return g && g->activeInHierarchy();
}

int ScreenTest::ErrorsWith(const std::string& part) const {
    int n = 0;
    for (const std::string& e : log.Errors())
        n += e.find(part) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace puzzle_screen
