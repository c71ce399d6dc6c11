// The puzzle from the outside: a script plays the first level in the real executable, finding the cells
// from the screen's own dump.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/DumpLookup.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::DumpLookup;
using test_support::ProgramRun;
using test_support::TempDir;

// The puzzle screen's entry of a dump (null when missing).
json Board(const json& dump) {
    const json* c = DumpLookup::Component(dump, "Game", "Game");
    return c ? *c : json();
}

bool Shown(const json& dump, const std::string& path) {
    const json* o = DumpLookup::Object(dump, path);
    return o && o->value("activeInHierarchy", false);
}

class PuzzleRun : public ::testing::Test {
protected:
    ProgramRun Start(const std::string& args) {
        ProgramRun::Options options;
        options.workDir = tmp_.path();
        return ProgramRun::Run(TURNERY_PUZZLE_EXE,
                               "--scene Game " + args + " --headless --data-dir '" + (tmp_ / "data") + "'",
                               tmp_.path(), options);
    }
    TempDir tmp_{"puzzle-run"};
};

TEST_F(PuzzleRun, AScriptSolvesTheFirstLevelByTapsAndOneDrag) {
    fs::create_directories(tmp_.path() / "data");
    tmp_.Write("data/prefs.json", R"({"FirstStart": 1, "Level": 0})");
    ProgramRun look = Start("--frames 3 --dump first.json");
    ASSERT_EQ(look.status, 0) << look.err;
    const json first = json::parse(TempDir::ReadText(tmp_ / "first.json"));
    const json game = Board(first);
    ASSERT_EQ(game["level"], 0);
    ASSERT_EQ(game["width"], 5);
    const json cell = game["cellScreen"];
    auto at = [&](int x, int y) {
        const double px =
            cell["x"].get<double>() + x * cell["stepX"][0].get<double>() + y * cell["stepY"][0].get<double>();
        const double py =
            cell["y"].get<double>() + x * cell["stepX"][1].get<double>() + y * cell["stepY"][1].get<double>();
        return std::to_string(static_cast<int>(std::lround(px))) + " " +
               std::to_string(static_cast<int>(std::lround(py)));
    };
    // The heart: row 3 (second from the top) in one long-press drag, the rest by taps.
    std::ostringstream script;
    double t = 0.5;
    script << t << " down " << at(0, 3) << "\n";
    t += 1.0;
    for (int x = 1; x < 5; ++x, t += 0.1)
        script << t << " move " << at(x, 3) << "\n";
    script << t << " up " << at(4, 3) << "\n";
    const int taps[][2] = {{1, 4}, {3, 4}, {0, 2}, {1, 2}, {2, 2}, {3, 2},
                           {4, 2}, {1, 1}, {2, 1}, {3, 1}, {2, 0}};
    for (const auto& c : taps) {
        t += 0.2;
        script << t << " down " << at(c[0], c[1]) << "\n";
        t += 0.1;
        script << t << " up " << at(c[0], c[1]) << "\n";
    }
    tmp_.Write("solve.txt", script.str());

    ProgramRun play = Start("--script solve.txt --seconds " + std::to_string(t + 0.5) + " --dump done.json");
    ASSERT_EQ(play.status, 0) << play.err;
    const json done = json::parse(TempDir::ReadText(tmp_ / "done.json"));
    const json end = Board(done);
    EXPECT_EQ(end["marks"], json({".#.#.", "#####", "#####", ".###.", "..#.."}));
    EXPECT_EQ(end["completed"], true);
    EXPECT_EQ(end["HasPause"], true);
    EXPECT_EQ(end["cluesOn"], end["clues"]);
    EXPECT_TRUE(Shown(done, "puzzle/PanelOK"));
    EXPECT_EQ(done["prefs"]["EndLvl"], 1);
    EXPECT_EQ(end["undo"], 12);  // the drag is one step
    EXPECT_TRUE(fs::exists(tmp_.path() / "data/GAME_0.png"));
}

// A quick click on a panel's button (press and release in one frame) closes the panel and nothing else:
// the board cell that lay under the button keeps its mark, at a size where the button is over the board.
TEST_F(PuzzleRun, AQuickClickOnAPanelButtonNeverMarksTheBoardUnderIt) {
    struct Case {
        const char* name;
        const char* prefs;
        const char* script;
        const char* panel;
    };
    const Case cases[] = {
        {"Got it on the first help", R"({"Level": 0})", "0.5 click puzzle/PanelHelp/Card/B_Back_Help\n",
         "puzzle/PanelHelp"},
        {"Keep going on the clear question", R"({"FirstStart": 1, "Level": 0})",
         "0.5 click puzzle/TopBar/B_Clean\n1.0 click puzzle/PanelQuestClear/Card/B_Quest_No\n",
         "puzzle/PanelQuestClear"},
    };
    for (const Case& c : cases)
        for (const char* size : {"1280x720", "540x960"}) {
            SCOPED_TRACE(std::string(c.name) + " at " + size);
            fs::remove_all(tmp_.path() / "data");
            fs::create_directories(tmp_.path() / "data");
            tmp_.Write("data/prefs.json", c.prefs);
            tmp_.Write("click.txt", c.script);
            ProgramRun run =
                Start(std::string("--size ") + size + " --script click.txt --seconds 1.5 --dump end.json");
            ASSERT_EQ(run.status, 0) << run.err;
            const json end = json::parse(TempDir::ReadText(tmp_ / "end.json"));
            EXPECT_FALSE(Shown(end, c.panel));
            EXPECT_EQ(Board(end)["marks"], json({".....", ".....", ".....", ".....", "....."}));
            EXPECT_EQ(Board(end)["HasPause"], false);
        }
}

}  // namespace
