// The real screens of both games built from a damaged layout: the first byte of the input picks a
// layout file (and the screen that builds it), the rest replaces that file in a copy of the shipped
// content, and the game runs a few headless frames on it. Whatever the file holds, the screen is built
// (stand-ins where elements are missing) and the run ends well.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "app/games/LatheGame.h"
#include "app/games/PuzzleGame.h"
#include "app/runner/Runner.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/ui/UiStrict.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* file;  // under assets/ui
    bool puzzle;
    const char* scene;
    const char* script;  // what opens the screen that reads the file; empty: none
};

constexpr std::array<Target, 16> kTargets{{
    {"carving.json", false, "Game", ""},
    {"menu.json", false, "menu", ""},
    {"menu-settings.json", false, "menu", ""},
    {"menu-privacy.json", false, "menu", ""},
    {"rate-dialog.json", false, "menu", "0.1 click menu/Footer/Rate\n"},
    {"ad.json", false, "menu", "0.3 click menu/Play\n"},
    {"showcase.json", false, "showCase", ""},
    {"showcase_capture.json", false, "showCase", ""},
    {"level-menu.json", true, "Menu", ""},
    {"level-menu-tile.json", true, "Menu", ""},
    {"puzzle.json", true, "Game", ""},
    {"style.json", false, "Game", ""},
    {"menu-orders.json", false, "menu", ""},
    {"showcase_finish.json", false, "showCase", ""},
    {"level-menu-header.json", true, "Menu", ""},
    {"level-menu-endless.json", true, "Menu", ""},
}};

// The shipped content, copied once; the house advertisement loads and shows at once so its screen is
// built.
const fs::path& Content() {
    static const fs::path root = [] {
        const fs::path r = fuzz::ScratchFolder() / "assets";
        fs::copy(TURNERY_SOURCE_DIR "/assets", r, fs::copy_options::recursive);
        fuzz::PutFile("assets/ads/local-network.json",
                      R"({"loadSeconds": 0.1, "failureRate": 0, "rewardedSeconds": 5, "seed": 7})");
        fuzz::PutFile("assets/ads/settings.json", R"({"interstitialCap": {"firstRunQuietSeconds": 0}})");
        fuzz::PutFile("script.txt", "");
        return r;
    }();
    return root;
}

std::string Shipped(const char* file) {
    static std::array<std::string, kTargets.size()> texts;
    for (std::size_t i = 0; i < kTargets.size(); ++i)
        if (std::string_view(kTargets[i].file) == file) {
            if (texts[i].empty()) {
                std::ifstream in(std::string(TURNERY_SOURCE_DIR) + "/assets/ui/" + file, std::ios::binary);
                texts[i].assign(std::istreambuf_iterator<char>(in), {});
            }
            return texts[i];
        }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string root = Content().string();
    const Target& t = kTargets[data[0] % kTargets.size()];
    const std::string relative = std::string("assets/ui/") + t.file;
    fuzz::PutFile(relative, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    engine::UiStrict::Set(false);  // a fault is a line and a stand-in, as in a player's game
    runner::GameInfo game = t.puzzle ? games::PuzzleGame::Info() : games::LatheGame::Info();
    game.configureServices = [inner = game.configureServices, root] {
        engine::Application::SetContentRoots({root});
        if (inner)
            inner();
    };
    std::vector<std::string> args{"--headless",
                                  "--seconds",
                                  *t.script ? "0.5" : "0.1",
                                  "--data-dir",
                                  (fuzz::ScratchFolder() / "data").string(),
                                  "--pictures-dir",
                                  (fuzz::ScratchFolder() / "pictures").string(),
                                  "--scene",
                                  t.scene};
    if (*t.script)
        args.insert(args.end(), {"--script", fuzz::PutFile("script.txt", t.script).string()});
    engine::Debug::SetConsoleLevel(engine::Debug::Level::Error);
    const int status = runner::Runner::Run(game, args);
    fuzz::PutFile(relative, Shipped(t.file));
    fuzz::Require(status == 0, "the screen is built and the run ends well", t.file);
    return 0;
}
