// The screens built from damaged content: a table of files (every layout, the style sheet, the content
// and sound lists) by damage (missing, empty, cut short, not JSON, a folder, a FIFO, nested too deep,
// each element removed in turn). Every case must build its screens and run on, under the sanitizers,
// with a line that names the file; a stand-in shows where an element is missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/games/LatheGame.h"
#include "app/games/PuzzleGame.h"
#include "app/runner/Runner.h"
#include "engine/Application.h"
#include "engine/ui/UiStrict.h"
#include "support/LenientFaults.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::TempDir;

// One screen of one game, reached by a short script where it is not the first one built.
struct Screen {
    bool puzzle;
    std::string scene;
    std::string script;  // empty: none
    double seconds = 0.2;
};

const Screen kLatheMenu{false, "menu", ""};
const Screen kRate{false, "menu", "0.3 click menu/Footer/Rate\n", 0.8};
const Screen kAd{false, "menu", "0.5 click menu/Play\n", 1.0};
const Screen kCarving{false, "Game", ""};
const Screen kShowcase{false, "showCase", ""};
const Screen kLevelMenu{true, "Menu", ""};
const Screen kBoard{true, "Game", ""};

struct FileCase {
    std::string file;  // under assets/
    std::vector<Screen> screens;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.file;
}

// A copy of the shipped content with one file damaged, and the games run on it.
class DamagedAssets : public ::testing::TestWithParam<FileCase> {
protected:
    void SetUp() override {
        fs::copy(TURNERY_SOURCE_DIR "/assets", root_.path(), fs::copy_options::recursive);
        // The house advertisement always loads, and soon, so the ad screen is built in every run.
        if (GetParam().file != "ads/local-network.json")
            std::ofstream(root_.path() / "ads/local-network.json")
                << R"({"loadSeconds": 0.2, "failureRate": 0, "rewardedSeconds": 5, "seed": 7, "autoReload": true})";
        if (GetParam().file != "ads/settings.json")  // and shows in the first seconds of a first run
            std::ofstream(root_.path() / "ads/settings.json")
                << R"({"interstitialCap": {"firstRunQuietSeconds": 0, "secondsBetween": 0}})";
        original_ = TempDir::ReadText(Path());
    }

    fs::path Path() const { return root_.path() / GetParam().file; }

    void Restore() {
        std::error_code ec;
        fs::remove_all(Path(), ec);
        std::ofstream(Path(), std::ios::binary) << original_;
    }
    void Put(const std::string& text) {
        std::error_code ec;
        fs::remove_all(Path(), ec);
        std::ofstream(Path(), std::ios::binary) << text;
    }

    // Runs every screen of the file's table row; each must end well and name the file when `named`.
    void RunScreens(const std::string& damage, bool named) {
        for (const Screen& s : GetParam().screens) {
            SCOPED_TRACE(GetParam().file + " " + damage + " -> " + (s.puzzle ? "puzzle " : "lathe ") +
                         s.scene);
            test_support::LogCapture log;
            runner::GameInfo game = s.puzzle ? games::PuzzleGame::Info() : games::LatheGame::Info();
            const std::string root = root_.str();
            // The runner's content roots are set by then; the services and the scenes read this copy.
            game.configureServices = [inner = game.configureServices, root] {
                engine::Application::SetContentRoots({root, TURNERY_BINARY_DIR "/assets"});
                if (inner)
                    inner();
            };
            std::vector<std::string> args{"--headless",
                                          "--seconds",
                                          std::to_string(s.seconds),
                                          "--data-dir",
                                          data_ / std::to_string(runs_++),
                                          "--scene",
                                          s.scene,
                                          "--pictures-dir",
                                          data_ / "pictures"};
            if (!s.script.empty()) {
                args.push_back("--script");
                args.push_back(data_.Write("script.txt", s.script));
            }
            EXPECT_EQ(runner::Runner::Run(game, args), 0);
            if (named) {
                const std::string name = fs::path(GetParam().file).filename().string();
                EXPECT_TRUE(log.Contains(name)) << "no line names " << name;
            }
        }
    }

    test_support::LenientFaults lenient_;  // the player's game: faults are lines, never an exit
    TempDir root_{"damaged-assets"};
    TempDir data_{"damaged-data"};
    std::string original_;
    int runs_ = 0;
};

TEST_P(DamagedAssets, EveryDamageOfTheWholeFileIsALineAndTheScreensAreBuilt) {
    const std::vector<std::pair<std::string, std::function<void()>>> damages{
        {"missing", [&] { fs::remove(Path()); }},
        {"empty", [&] { Put(""); }},
        {"cut short", [&] { Put(original_.substr(0, original_.size() / 2)); }},
        {"not JSON", [&] { Put("<html>not a layout</html>"); }},
        {"a list", [&] { Put("[1, 2, 3]"); }},
        {"nested deep", [&] { Put(std::string(200000, '[') + std::string(200000, ']')); }},
        {"a folder",
         [&] {
             fs::remove(Path());
             fs::create_directories(Path());
         }},
        {"a FIFO",
         [&] {
             fs::remove(Path());
             ASSERT_EQ(::mkfifo(Path().c_str(), 0644), 0);
         }},
    };
    for (const auto& [name, damage] : damages) {
        damage();
        RunScreens(name, true);
        Restore();
    }
}

// Every element of a layout (every colour, style, font and icon entry of the style sheet; every key of
// a content file) removed in turn: the screens are still built and run.
TEST_P(DamagedAssets, EachElementRemovedInTurnLeavesTheScreensBuilt) {
    const json doc = json::parse(original_);
    std::vector<json::json_pointer> parts;
    std::function<void(const json&, const json::json_pointer&)> walk = [&](const json& list,
                                                                           const json::json_pointer& at) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            parts.push_back(at / i);
            if (list[i].is_object() && list[i].contains("children"))
                walk(list[i]["children"], at / i / "children");
        }
    };
    if (doc.contains("elements")) {
        walk(doc["elements"], json::json_pointer("/elements"));
    } else if (GetParam().file == "ui/style.json") {
        for (const auto& [section, entries] : doc.items())
            for (const auto& [key, value] : entries.items())
                parts.push_back(json::json_pointer("/" + section) / key);
    } else {
        for (const auto& [key, value] : doc.items())
            parts.push_back(json::json_pointer() / key);
    }
    ASSERT_FALSE(parts.empty());
    for (const json::json_pointer& part : parts) {
        json damaged = doc;
        damaged[part.parent_pointer()].erase(damaged[part.parent_pointer()].is_array()
                                                 ? damaged[part.parent_pointer()].begin() +
                                                       std::stol(part.back())
                                                 : damaged[part.parent_pointer()].find(part.back()));
        Put(damaged.dump(2));
        RunScreens("without " + part.to_string(), false);
    }
    Restore();
}

// A test or script run (strict mode) stops at the first fault of a content file with exit code 1, so
// a damaged file can never pass unseen.
TEST(DamagedAssetsStrict, AStrictRunEndsWithExitCodeOneAtTheFirstFault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir root("strict-assets"), data("strict-data");
    fs::copy(TURNERY_SOURCE_DIR "/assets", root.path(), fs::copy_options::recursive);
    std::ofstream(root.path() / "lathe/chisels.json") << "{\"chisels\": [";
    runner::GameInfo game = games::LatheGame::Info();
    game.configureServices = [root = root.str()] { engine::Application::SetContentRoots({root}); };
    EXPECT_EXIT(
        {
            engine::UiStrict::Set(true);
            runner::Runner::Run(game,
                                {"--headless", "--frames", "3", "--data-dir", data.str(), "--scene", "Game"});
        },
        ::testing::ExitedWithCode(1), "content: .*chisels.json: .*not a JSON object");
}

const std::vector<Screen> kAllScreens{kLatheMenu, kCarving, kShowcase, kLevelMenu, kBoard};

INSTANTIATE_TEST_SUITE_P(
    Shipped, DamagedAssets,
    ::testing::Values(
        FileCase{"ui/carving.json", {kCarving}}, FileCase{"ui/menu.json", {kLatheMenu}},
        FileCase{"ui/menu-settings.json", {kLatheMenu}}, FileCase{"ui/menu-privacy.json", {kLatheMenu}},
        FileCase{"ui/menu-orders.json", {kLatheMenu}}, FileCase{"ui/showcase_finish.json", {kShowcase}},
        FileCase{"ui/level-menu-header.json", {kLevelMenu}},
        FileCase{"ui/level-menu-endless.json", {kLevelMenu}}, FileCase{"ui/rate-dialog.json", {kRate}},
        FileCase{"ui/ad.json", {kAd}}, FileCase{"ui/showcase.json", {kShowcase}},
        FileCase{"ui/showcase_capture.json", {kShowcase}}, FileCase{"ui/level-menu.json", {kLevelMenu}},
        FileCase{"ui/level-menu-tile.json", {kLevelMenu}}, FileCase{"ui/puzzle.json", {kBoard}},
        FileCase{"ui/style.json", kAllScreens}, FileCase{"lathe/chisels.json", {kCarving}},
        FileCase{"lathe/menu.json", {kLatheMenu}}, FileCase{"lathe/showcase.json", {kShowcase}},
        FileCase{"audio/sounds.json", {kLatheMenu, kLevelMenu}}, FileCase{"ads/local-network.json", {kAd}},
        FileCase{"ads/settings.json", {kAd}}),
    [](const ::testing::TestParamInfo<FileCase>& info) {
        std::string name;
        for (char c : info.param.file)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
