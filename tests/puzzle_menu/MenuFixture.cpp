#include "MenuFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "audio/SoundManagerv2.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/Game.h"
#include "puzzle/Msg.h"
#include "puzzle/MyRay.h"
#include "puzzle/PinchZoom.h"
#include "puzzle/SaveGameXML.h"
#include "scenes/LevelMenuScene.h"
#include "scenes/PuzzleScene.h"
#include "support/RecordingAudio.h"

namespace puzzle_menu {

using engine::Input;
using engine::Vector2;

namespace {

engine::Texture2D Picture(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    engine::Texture2D tex(w, h);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t v =
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)] == '#' ? 0 : 255;
            tex.SetPixel32(x, h - 1 - r, {v, v, v, 255});
        }
    return tex;
}

}  // namespace

MenuTest::MenuTest() {
    engine::Application::SetPersistentDataPath(dir.str());
    engine::PlayerPrefs::Open(dir.str());
    engine::Resources::SetRoot(dir.path() / "assets");
    engine::Application::SetContentRoots(
        {std::string(TURNERY_BINARY_DIR) + "/assets", std::string(TURNERY_SOURCE_DIR) + "/assets"});
    engine::Screen::Set(540, 960);
    test_support::RecordingAudio::Install();
    rt = std::make_unique<engine::Runtime>();
    engine::SceneManager::Register("Menu", [this] {
        ++menuLoads;
        scenes::LevelMenuScene::Build();
    });
    engine::SceneManager::Register("Game", [this] {
        ++gameLoads;
        scenes::PuzzleScene::Build();
    });
    engine::PlayerPrefs::SetInt(puzzle::GameSett::kFirstStart, 1);  // no help panel over the board
}

MenuTest::~MenuTest() {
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

void MenuTest::Levels(const std::vector<std::vector<std::string>>& levels) {
    pictures = levels;
    std::filesystem::create_directories(dir.path() / "assets/Imgs");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "assets/Imgs/%02d.png", static_cast<int>(i % 100));
        const std::vector<std::uint8_t> png = Picture(levels[i]).EncodeToPNG();
        dir.Write(name, std::string(png.begin(), png.end()));
    }
}

void MenuTest::Progress(int lvl, const std::vector<std::string>& rows) {
    const std::vector<std::uint8_t> png = Picture(rows).EncodeToPNG();
    std::ofstream(puzzle::SaveGameXML::GetFileName(lvl), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void MenuTest::Open() {
    rt->LoadSceneNow("Menu");
    Step();
}

std::string MenuTest::scene() const {
    if (puzzle::Menu::getInstance())
        return "Menu";
    return puzzle::Game::getInstance() ? "Game" : "";
}

void MenuTest::Step(const std::function<void()>& feed) {
    Input::BeginFrame();
    if (feed)
        feed();
    rt->Frame(1.0 / 60.0);
}

void MenuTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Step();
}

void MenuTest::Wait(double seconds) {
    Frames(static_cast<int>(seconds * 60.0 + 0.5));
}

std::vector<puzzle::ItemImg*> MenuTest::Tiles(int list) const {
    std::vector<puzzle::ItemImg*> out;
    engine::GameObject* content =
        Find(std::string("level-menu/Sheet/Page0") + std::to_string(list) + "/List/Viewport/Content");
    if (!content)
        return out;
    for (const auto& child : content->children())
        if (auto* tile = child->GetComponent<puzzle::ItemImg>())
            out.push_back(tile);
    return out;
}

std::vector<int> MenuTest::Values(int list) const {
    std::vector<int> out;
    for (puzzle::ItemImg* t : Tiles(list))
        out.push_back(t->value);
    return out;
}

std::vector<std::string> MenuTest::Pictures(int list) const {
    std::vector<std::string> out;
    for (puzzle::ItemImg* t : Tiles(list)) {
        const engine::Image* img = t->image.get();
        out.push_back(img && img->sprite && img->sprite->texture() ? img->sprite->texture()->name : "(none)");
    }
    return out;
}

engine::GameObject* MenuTest::Find(const std::string& path) const {
    for (engine::Scene* s : rt->scenes())
        if (s)
            for (engine::GameObject* g : s->AllObjects())
                if (g->path() == path)
                    return g;
    return nullptr;
}

bool MenuTest::Shown(const std::string& path) const {
    engine::GameObject* g = Find(path);
    return g && g->activeInHierarchy();
}

Vector2 MenuTest::Centre(const engine::GameObject* go) const {
    return engine::RectTransform::Of(const_cast<engine::GameObject*>(go))->ScreenRect().center();
}

void MenuTest::Key(const std::string& name) {
    Step([&name] { Input::Key(name, true); });
    Step([&name] { Input::Key(name, false); });
}

void MenuTest::Tap(Vector2 p) {
    Step([p] {
        Input::MouseMove(p.x, p.y);
        Input::MouseButton(0, true);
    });
    Step([p] {
        Input::MouseMove(p.x, p.y);
        Input::MouseButton(0, false);
    });
}

void MenuTest::Click(const std::string& path) {
    engine::GameObject* g = Find(path);
    ASSERT_NE(g, nullptr) << path;
    ASSERT_TRUE(g->activeInHierarchy()) << path;
    Tap(Centre(g));
}

void MenuTest::ClickTile(int list, int index) {
    std::vector<puzzle::ItemImg*> tiles = Tiles(list);
    ASSERT_LT(static_cast<std::size_t>(index), tiles.size());
    Tap(Centre(tiles[static_cast<std::size_t>(index)]->gameObject()));
}

}  // namespace puzzle_menu
