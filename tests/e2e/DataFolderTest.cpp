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
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/DataFolderLock.h"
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
    for (const char* name : {"prefs.json.Qx81Za.tmp", "GAME_3.png.000000.tmp", "notes.tmp", "GAME_3.png"})
        tmp_.Write("data/" + std::string(name), "left over");
    ASSERT_EQ(Start("--headless --frames 2").status, 0);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{"notes.tmp"});  // not one of the game's
    EXPECT_EQ(TempDir::ReadText(data_ / "GAME_3.png"), "left over");
}

// The game is started again and again and killed with SIGKILL at a moment chosen by a seeded draw:
// the n-th change the game makes in its data folder (a temporary created, written, renamed). What the
// game writes today: the sound settings on its first frame (missing keys are added) and, through
// --dump-at into the data folder, a scene dump rewritten every few frames.
TEST_F(DataFolder, AGameKilledAtAnyMomentLeavesEveryFileWhole) {
    std::mt19937 rng(20261224);
    std::string args = "--headless --frames 240";
    for (int frame = 1; frame <= 200; frame += 3)
        args += " --dump-at " + std::to_string(frame / 60.0) + ":" + (data_ / "scene.json").string();
    const fs::path errFile = tmp_.path() / "killed.err";

    // Every version of prefs.json the runs can write: whole JSON objects with these settings.
    const std::set<json> settings = {json::object(), json{{"musicOpen", 1}}, json{{"soundOpen", 1}},
                                     json{{"musicOpen", 1}, {"soundOpen", 1}}};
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
        const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_GE(inotify_add_watch(fd, data_.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_CLOSE_WRITE),
                  0);

        std::vector<std::string> words = {"/bin/sh", "-c",
                                          "exec '" + std::string(TURNERY_EXE) + "' " + args +
                                              " --data-dir '" + data_.string() + "' 2>'" + errFile.string() +
                                              "' >/dev/null"};
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ), 0);

        // Count the game's changes in the folder and kill it at the chosen one.
        const int killAt = std::uniform_int_distribution<int>(1, 120)(rng);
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
        if (killed) {
            ++kills;
            EXPECT_TRUE(WIFSIGNALED(status) || WIFEXITED(status));
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TempDir::ReadText(errFile);
        }

        // Every file is an old or a new version, whole.
        if (fs::exists(data_ / "prefs.json")) {
            const json prefs = json::parse(TempDir::ReadText(data_ / "prefs.json"), nullptr, false);
            EXPECT_TRUE(settings.count(prefs)) << prefs.dump();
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
    EXPECT_EQ(json::parse(TempDir::ReadText(data_ / "prefs.json")),
              (json{{"musicOpen", 1}, {"soundOpen", 1}}));
    RecordProperty("killed_with_a_temporary_left", killedMidWrite);
}

}  // namespace
