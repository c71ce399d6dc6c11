/*
 * Gives each test a small world of its own and plays it frame by frame. The constructor points
 * data, preferences and resources at a temporary folder before the runtime starts, and the
 * destructor lets go of the runtime and the game's static instances so that none reach the next
 * test. Mouse, key and waiting helpers end in Step, which runs one runtime frame, so game time
 * moves only when a test asks.
 */
#include "puzzle_support/PuzzleSceneTest.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "audio/SoundManagerv2.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "puzzle/Game.h"
#include "puzzle/GameSett.h"
#include "puzzle/Menu.h"
#include "puzzle/Msg.h"
#include "puzzle/MyRay.h"
#include "puzzle/PinchZoom.h"
#include "support/PictureText.h"
#include "support/RecordingAudio.h"

namespace puzzle_support {

using engine::Input;
using engine::Vector2;

PuzzleSceneTest::PuzzleSceneTest(const std::string& folder) : dir(folder) {
    engine::Application::SetPersistentDataPath(dir.str());
    engine::PlayerPrefs::Open(dir.str());
    engine::Resources::SetRoot(dir.path() / "assets");
    engine::Application::SetContentRoots(
        {std::string(TURNERY_BINARY_DIR) + "/assets", std::string(TURNERY_SOURCE_DIR) + "/assets"});
    engine::Screen::Set(540, 960);
    test_support::RecordingAudio::Install();
    rt = std::make_unique<engine::Runtime>();
}

// The runtime goes first, while the static instances are still set. The preferences leave the
// folder here because the member dir is destroyed only after this body.
PuzzleSceneTest::~PuzzleSceneTest() {
    rt.reset();
    puzzle::GameSett::instance.reset();
    puzzle::Menu::instance.reset();
    puzzle::Game::instance.reset();
    puzzle::PinchZoom::pinchZoom.reset();
    puzzle::Msg::instance.reset();
    puzzle::MyRay::instance.reset();
    audio::SoundManagerv2::Instance.reset();
    engine::PlayerPrefs::Open("");
}

void PuzzleSceneTest::Levels(const std::vector<std::vector<std::string>>& pictures) {
    std::filesystem::create_directories(dir.path() / "assets/Imgs");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        char name[48];
        // Two digits make name order match list order: index 2 gives 02.png, ahead of 10.png. The
        // index wraps at 100, so a longer list would overwrite its first pictures.
        std::snprintf(name, sizeof name, "assets/Imgs/%02d.png", static_cast<int>(i % 100));
        const std::vector<std::uint8_t> png = test_support::Picture(pictures[i])->EncodeToPNG();
        // Built from iterators, the string keeps the zero bytes that a PNG contains.
        dir.Write(name, std::string(png.begin(), png.end()));
    }
}

void PuzzleSceneTest::Step(const std::function<void()>& feed, double dt) {
    Input::BeginFrame();
    if (feed)
        feed();
    rt->Frame(dt);
}

void PuzzleSceneTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Step();
}

void PuzzleSceneTest::Wait(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.0 s gives 60 frames, 0.01 s gives 1, and 0.005 s
    // gives none.
    Frames(static_cast<int>(seconds * 60.0 + 0.5));
}

engine::GameObject* PuzzleSceneTest::Find(const std::string& path) const {
    for (engine::Scene* s : rt->scenes())
        if (s)
            for (engine::GameObject* g : s->AllObjects())
                if (g->path() == path)
                    return g;
    return nullptr;
}

bool PuzzleSceneTest::Shown(const std::string& path) const {
    engine::GameObject* g = Find(path);
    // A missing object and a hidden one both give false, so a mistyped path looks like a hidden
    // object.
    return g && g->activeInHierarchy();
}

void PuzzleSceneTest::Down(Vector2 p) {
    Step([p] {
        Input::MouseMove(p.x, p.y);
        Input::MouseButton(0, true);
    });
}

void PuzzleSceneTest::Up(Vector2 p) {
    Step([p] {
        Input::MouseMove(p.x, p.y);
        Input::MouseButton(0, false);
    });
}

void PuzzleSceneTest::Tap(Vector2 p) {
    Down(p);
    Up(p);
}

void PuzzleSceneTest::Key(const std::string& name) {
    Step([&name] { Input::Key(name, true); });
    Step([&name] { Input::Key(name, false); });
}

int PuzzleSceneTest::ErrorsWith(const std::string& part) const {
    int n = 0;
    for (const std::string& e : log.Errors())
        n += e.find(part) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace puzzle_support
