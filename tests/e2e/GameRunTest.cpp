// The two executables from the outside: exit status, messages, dumps, screenshots and the data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "engine/Texture2D.h"
#include "support/DumpLookup.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::ProgramRun;
using test_support::TempDir;

class Game : public ::testing::Test {
protected:
    // Runs `exe args` in the temporary folder with `env` (shell assignments or "-u NAME") in front.
    ProgramRun Start(const std::string& exe, const std::string& args, const std::string& env = "") {
        ProgramRun::Options options;
        options.env = env + " MESA_SHADER_CACHE_DIR='" + (tmp_ / "mesa") + "' XDG_CACHE_HOME='" +
                      (tmp_ / "cache") + "'";
        options.workDir = tmp_.path();
        return ProgramRun::Run(exe, args, tmp_.path(), options);
    }
    std::string DataDir() const { return "--data-dir '" + (tmp_ / "data") + "'"; }

    TempDir tmp_{"runner"};
};

TEST_F(Game, HeadlessDumpHasTheSceneAndTheStoredPrefs) {
    fs::create_directories(tmp_.path() / "data");
    tmp_.Write("data/prefs.json", R"({"soundOpen": 1, "musicOpen": 0})");
    const ProgramRun r =
        Start(TURNERY_EXE, "--scene menu --headless --frames 60 --dump-at 0.5:s.json " + DataDir());
    ASSERT_EQ(r.status, 0) << r.err;
    const json dump = json::parse(TempDir::ReadText(tmp_ / "s.json"));
    EXPECT_EQ(dump["frame"], 30);
    EXPECT_EQ(dump["activeScene"], "menu");
    EXPECT_TRUE(test_support::DumpLookup::Object(dump, "menu/Play")) << dump.dump(1);
    // The stored switches are kept; the menu adds the vibration switch and the navigation keys, and
    // the ad network marks that the game has run.
    EXPECT_EQ(dump["prefs"], json({{"hapticIsOn", 1},
                                   {"homeBt", 0},
                                   {"localAdsRunBefore", 1},
                                   {"musicOpen", 0},
                                   {"restartBt", 0},
                                   {"soundOpen", 1}}));
    EXPECT_TRUE(fs::exists(tmp_.path() / "data/log.txt"));

    const ProgramRun p = Start(TURNERY_PUZZLE_EXE, "--headless --frames 2 --dump p.json " + DataDir());
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(json::parse(TempDir::ReadText(tmp_ / "p.json"))["activeScene"], "Menu");
}

TEST_F(Game, BadScriptLineExitsTwoNamingFileAndLine) {
    tmp_.Write("play.txt", "# a tap\n0.5 down 270 480\n0.6 tap 270 480\n");
    const ProgramRun r = Start(TURNERY_EXE, "--headless --script play.txt " + DataDir());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("play.txt:3: unknown event 'tap'"), std::string::npos) << r.err;
}

TEST_F(Game, ScriptClicksTheDemoButtonByItsPath) {
    // The button throws shavings (they fly 1.3 s); the demo throws its own at the start and at 1.5 s.
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "clicked" : "left alone");
        tmp_.Write("click.txt", click ? "0.5 click Canvas/Button\n" : "0.5 move 1 1\n");
        const ProgramRun r = Start(TURNERY_DEMO_EXE,
                                   "--headless --size 720x1280 --script click.txt "
                                   "--dump-at 1.4:d.json " +
                                       DataDir());
        ASSERT_EQ(r.status, 0) << r.err;
        const json dump = json::parse(TempDir::ReadText(tmp_ / "d.json"));
        const json* shavings = test_support::DumpLookup::Component(dump, "Shavings", "ParticleSystem");
        ASSERT_TRUE(shavings) << dump.dump(1);
        EXPECT_EQ((*shavings)["particleCount"].get<int>() > 0, click) << *shavings;
    }
    tmp_.Write("gone.txt", "0.5 click Canvas/Nothing\n");
    const ProgramRun r = Start(TURNERY_DEMO_EXE, "--headless --script gone.txt " + DataDir());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("'Canvas/Nothing'"), std::string::npos) << r.err;
}

TEST_F(Game, BadOptionsExitTwo) {
    for (const char* args : {"--bogus", "--headless --frames zero", "--headless --dump-at soon", "extra"}) {
        const ProgramRun r = Start(TURNERY_EXE, std::string(args) + " " + DataDir());
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("turnery: "), std::string::npos) << r.err;
    }
    const ProgramRun help = Start(TURNERY_PUZZLE_EXE, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: turnery-puzzle"), std::string::npos);
}

TEST_F(Game, WithoutADisplaySaysSoInOneLine) {
    const ProgramRun r =
        Start(TURNERY_EXE, "--frames 1 " + DataDir(), "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST_F(Game, WindowedRunSavesAScreenshotOfTheWindowSize) {
    // The offscreen driver gives a real GL context without any display. The menu's backdrop runs from a
    // warm light brown at the top to a dark one at the bottom.
    for (const auto& [size, w, h] : {std::tuple{"", 540, 960}, std::tuple{"--size 320x200", 320, 200}}) {
        fs::remove(tmp_.path() / "shot.png");
        const ProgramRun r =
            Start(TURNERY_EXE,
                  std::string("--scene menu --fixed-step --frames 20 --screenshot-at 0.1:shot.png ") + size +
                      " " + DataDir(),
                  // Mesa's render threads can be mid-exit when the leak checker stops the world at the end of
                  // a windowed run, which crashes the checker itself; leaks are checked by the headless runs.
                  "-u DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
        ASSERT_EQ(r.status, 0) << r.err;
        auto shot = engine::Texture2D::LoadPNGFile(tmp_.path() / "shot.png");
        ASSERT_TRUE(shot) << size;
        EXPECT_EQ(shot->width(), w);
        EXPECT_EQ(shot->height(), h);
        const engine::Color32 top = shot->GetPixel32(0, h - 1), bottom = shot->GetPixel32(0, 0);
        EXPECT_GT(top.r, bottom.r + 40) << size;
        EXPECT_EQ(TempDir::ReadText(tmp_.path() / "data/log.txt").find("window icon"), std::string::npos);
    }
}

}  // namespace
