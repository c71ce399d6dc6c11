// The data folder from the outside: one game at a time, what a crash leaves behind, and that a game
// killed at any moment of its writes leaves every file whole.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/DataFolderLock.h"
#include "engine/Texture2D.h"
#include "support/DumpLookup.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::ProgramRun;
using test_support::TempDir;

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(data_); }

    ProgramRun Start(const std::string& args) {
        ProgramRun::Options options;
        options.workDir = tmp_.path();
        return ProgramRun::Run(TURNERY_EXE, args + " --data-dir '" + data_.string() + "'", tmp_.path(),
                               options);
    }

    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(data_))
            if (e.path().extension() == ".tmp")
                found.push_back(e.path().filename().string());
        return found;
    }

    // Starts `exe args --data-dir DATA` and kills it with SIGKILL at the `killAt`-th change it makes in the
    // data folder (a file created, written or renamed; the log and the lock do not count). Returns
    // whether it was killed; a run that ends first must have ended well.
    bool RunAndKillAt(const std::string& exe, const std::string& args, int killAt) {
        const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(fd, 0);
        EXPECT_GE(inotify_add_watch(fd, data_.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_CLOSE_WRITE),
                  0);
        const fs::path errFile = tmp_.path() / "killed.err";
        std::vector<std::string> words = {"/bin/sh", "-c",
                                          "exec '" + exe + "' " + args + " --data-dir '" + data_.string() +
                                              "' 2>'" + errFile.string() + "' >/dev/null"};
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ), 0);
        int seen = 0, status = 0;
        bool exited = false, killed = false;
        while (!exited) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 50);
            alignas(inotify_event) char buffer[8192];
            ssize_t n;
            while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
                for (char* at = buffer; at < buffer + n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(at);
                    at += sizeof(inotify_event) + event->len;
                    const std::string name = event->len ? event->name : "";
                    if (name != "log.txt" && name != engine::DataFolderLock::kFileName && ++seen == killAt &&
                        !killed) {
                        ::kill(pid, SIGKILL);
                        killed = true;
                    }
                }
            }
            exited = ::waitpid(pid, &status, WNOHANG) == pid;
        }
        ::close(fd);
        if (!killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TempDir::ReadText(errFile);
        }
        return killed;
    }

    TempDir tmp_{"datafolder"};
    fs::path data_ = tmp_.path() / "data";
};

TEST_F(DataFolder, ASecondGameOnTheSameFolderSaysSoAndExits) {
    std::string error;
    auto first = engine::DataFolderLock::Acquire(data_.string(), error);  // as a running game holds it
    ASSERT_TRUE(first) << error;
    const ProgramRun second = Start("--headless --frames 2");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_FALSE(fs::exists(data_ / "prefs.json"));  // it touched nothing
    first.reset();
    EXPECT_EQ(Start("--headless --frames 2").status, 0);
    EXPECT_TRUE(fs::exists(data_ / "prefs.json"));
}

TEST_F(DataFolder, TemporariesLeftByACrashAreRemovedAtTheNextStart) {
    for (const char* name : {".turnery-prefs.json.Qx81Za.tmp", ".turnery-GAME_3.png.000000.tmp", "notes.tmp",
                             "other.Qx81Za.tmp", "GAME_3.png"})
        tmp_.Write("data/" + std::string(name), "left over");
    ASSERT_EQ(Start("--headless --frames 2").status, 0);
    auto left = Temporaries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"notes.tmp", "other.Qx81Za.tmp"}));  // not the game's
    EXPECT_EQ(TempDir::ReadText(data_ / "GAME_3.png"), "left over");
}

TEST_F(DataFolder, ALinkAtTheLogIsRefusedAndTheGameGoesOnWithoutAFileLog) {
    const std::string victim = tmp_.Write("victim.txt", "keep me\n");
    fs::create_symlink(victim, data_ / "log.txt");
    const ProgramRun r = Start("--headless --frames 2");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TempDir::ReadText(victim), "keep me\n");
    EXPECT_TRUE(fs::is_symlink(data_ / "log.txt"));
    const auto line = r.err.find("no log file");
    ASSERT_NE(line, std::string::npos) << r.err;
    EXPECT_NE(r.err.find("log.txt", line), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no log file", line + 1), std::string::npos) << r.err;  // said once
}

// The game is started again and again and killed with SIGKILL at a moment chosen by a seeded draw:
// the n-th change the game makes in its data folder (a temporary created, written, renamed). What the
// game writes: its settings, through the menu's real sound, music and vibration toggles pressed by a
// script every few frames (each press replaces prefs.json), and, through --dump-at into the data
// folder, a scene dump rewritten every few frames.
TEST_F(DataFolder, AGameKilledAtAnyMomentLeavesEveryFileWhole) {
    std::mt19937 rng(20261224);
    std::string script = "0.3 click menu/Footer/Settings\n";
    const char* toggles[] = {"Sound", "Music", "Vibration"};
    for (int i = 0; i < 54; ++i)
        script += std::to_string(0.8 + 0.05 * i) + " click menu-settings/SettingsPanel/Card/" +
                  toggles[i % 3] + "\n";
    const std::string scriptFile = tmp_.Write("toggles.txt", script);
    std::string args = "--headless --script '" + scriptFile + "'";
    for (int frame = 1; frame <= 200; frame += 3)
        args += " --dump-at " + std::to_string(frame / 60.0) + ":" + (data_ / "scene.json").string();

    // Every version of prefs.json the runs can write: a whole JSON object of these settings, each 0 or 1.
    const std::set<std::string> settings = {"hapticIsOn", "homeBt",    "localAdsRunBefore",
                                            "musicOpen",  "restartBt", "soundOpen"};
    auto whole = [&](const json& prefs) {
        if (!prefs.is_object())
            return false;
        for (const auto& [key, value] : prefs.items())
            if (!settings.count(key) || !(value == 0 || value == 1))
                return false;
        return true;
    };
    int killedMidWrite = 0, kills = 0;
    for (int round = 0; round < 36; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Start each round from a state that makes the game write: no file, or a setting missing.
        switch (round % 3) {
            case 0:
                fs::remove(data_ / "prefs.json");
                break;
            case 1:
                engine::AtomicFile::Write((data_ / "prefs.json").string(), std::string("{\"soundOpen\": 1}"));
                break;
            default:
                break;  // whatever the killed run left
        }
        const int killAt = std::uniform_int_distribution<int>(1, 400)(rng);
        kills += RunAndKillAt(TURNERY_EXE, args, killAt);

        // Every file is an old or a new version, whole.
        if (fs::exists(data_ / "prefs.json")) {
            const json prefs = json::parse(TempDir::ReadText(data_ / "prefs.json"), nullptr, false);
            EXPECT_TRUE(whole(prefs)) << TempDir::ReadText(data_ / "prefs.json");
        }
        if (fs::exists(data_ / "scene.json")) {
            const json dump = json::parse(TempDir::ReadText(data_ / "scene.json"), nullptr, false);
            EXPECT_TRUE(dump.is_object() && dump.contains("frame")) << "scene.json is not whole";
        }
        EXPECT_FALSE(fs::exists(data_ / "prefs.json.damaged"));
        // At most the temporaries of the writes in flight; the next start removes them, so none grows.
        const std::vector<std::string> left = Temporaries();
        EXPECT_LE(left.size(), 2u);
        killedMidWrite += !left.empty();
    }
    EXPECT_GE(kills, 24);  // most rounds were cut short
    ASSERT_EQ(Start("--headless --frames 2").status, 0);
    EXPECT_TRUE(Temporaries().empty());
    EXPECT_TRUE(whole(json::parse(TempDir::ReadText(data_ / "prefs.json"), nullptr, false)));
    RecordProperty("killed_with_a_temporary_left", killedMidWrite);
}

// The same for the puzzle's progress: level 1's picture is saved on every tap, and the script taps the
// cells the level leaves empty (so it never ends), on and off. Every GAME_0.png left is a whole 5x5
// picture.
TEST_F(DataFolder, APuzzleKilledAtAnyMomentLeavesItsProgressWhole) {
    tmp_.Write("data/prefs.json", R"({"FirstStart": 1, "Level": 0})");
    ProgramRun::Options options;
    options.workDir = tmp_.path();
    const ProgramRun look = ProgramRun::Run(
        TURNERY_PUZZLE_EXE,
        "--scene Game --headless --frames 3 --dump first.json --data-dir '" + data_.string() + "'",
        tmp_.path(), options);
    ASSERT_EQ(look.status, 0) << look.err;
    const json first = json::parse(TempDir::ReadText(tmp_ / "first.json"));
    const json* game = test_support::DumpLookup::Component(first, "Game", "Game");
    ASSERT_TRUE(game);
    ASSERT_EQ((*game)["width"], 5);
    const json cell = (*game)["cellScreen"];
    auto at = [&](int x, int y) {
        const double px =
            cell["x"].get<double>() + x * cell["stepX"][0].get<double>() + y * cell["stepY"][0].get<double>();
        const double py =
            cell["y"].get<double>() + x * cell["stepX"][1].get<double>() + y * cell["stepY"][1].get<double>();
        return std::to_string(static_cast<int>(std::lround(px))) + " " +
               std::to_string(static_cast<int>(std::lround(py)));
    };
    const int empty[][2] = {{0, 4}, {2, 4}, {4, 4}, {0, 1}, {4, 1}, {0, 0}, {1, 0}, {3, 0}, {4, 0}};
    std::string script;
    double t = 0.5;
    for (int i = 0; i < 60; ++i, t += 0.1) {
        const auto& c = empty[i % 9];
        script += std::to_string(t) + " down " + at(c[0], c[1]) + "\n";
        script += std::to_string(t + 0.05) + " up " + at(c[0], c[1]) + "\n";
    }
    const std::string args = "--scene Game --headless --script '" + tmp_.Write("taps.txt", script) + "'";

    std::mt19937 rng(20261225);
    int kills = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round % 4 == 0)
            fs::remove(data_ / "GAME_0.png");
        kills += RunAndKillAt(TURNERY_PUZZLE_EXE, args, std::uniform_int_distribution<int>(1, 200)(rng));
        if (fs::exists(data_ / "GAME_0.png")) {
            auto picture = engine::Texture2D::LoadPNGFile(data_ / "GAME_0.png");
            ASSERT_TRUE(picture) << "GAME_0.png is not whole";
            EXPECT_EQ(picture->width(), 5);
            EXPECT_EQ(picture->height(), 5);
        }
        const json prefs = json::parse(TempDir::ReadText(data_ / "prefs.json"), nullptr, false);
        EXPECT_TRUE(prefs.is_object()) << TempDir::ReadText(data_ / "prefs.json");
        EXPECT_LE(Temporaries().size(), 2u);
    }
    EXPECT_GE(kills, 16);
    ASSERT_EQ(ProgramRun::Run(TURNERY_PUZZLE_EXE, "--headless --frames 2 --data-dir '" + data_.string() + "'",
                              tmp_.path(), options)
                  .status,
              0);
    EXPECT_TRUE(Temporaries().empty());
}

}  // namespace
