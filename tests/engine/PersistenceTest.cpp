// Preferences survive crashes and damage; the atomic replace never leaves half a file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
using test_support::LogCapture;
using test_support::TempDir;

namespace {

class Persistence : public ::testing::Test {
protected:
    void TearDown() override {
        AtomicFile::SetFaultHook(nullptr);
        PlayerPrefs::Open("");
    }
    std::vector<std::string> Errors() const { return log_.Errors(); }

    TempDir dir_{"engine"};
    LogCapture log_;
};

TEST_F(Persistence, ValuesAreWrittenOnEveryChangeAndReadBack) {
    PlayerPrefs::Open(dir_.str());
    EXPECT_FALSE(PlayerPrefs::HasKey("soundOpen"));
    EXPECT_EQ(PlayerPrefs::GetInt("soundOpen", 1), 1);
    PlayerPrefs::SetInt("soundOpen", 0);
    PlayerPrefs::SetInt("Level", -1);
    PlayerPrefs::SetInt("big", 2147483647);
    PlayerPrefs::DeleteKey("Level");
    PlayerPrefs::Open(dir_.str());  // as the next start of the game would
    EXPECT_EQ(PlayerPrefs::GetInt("soundOpen", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("big"), 2147483647);
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Persistence, ACrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
    PlayerPrefs::Open(dir_.str());
    PlayerPrefs::SetInt("a", 1);
    const std::string before = TempDir::ReadText(PlayerPrefs::filePath());
    for (AtomicFile::Stage stage : {AtomicFile::Stage::Open, AtomicFile::Stage::Write,
                                    AtomicFile::Stage::Sync, AtomicFile::Stage::Rename}) {
        AtomicFile::SetFaultHook([stage](AtomicFile::Stage s) { return s == stage; });
        PlayerPrefs::SetInt("a", static_cast<int>(stage) + 10);
        AtomicFile::SetFaultHook(nullptr);
        EXPECT_EQ(TempDir::ReadText(PlayerPrefs::filePath()), before);
        PlayerPrefs::Open(dir_.str());  // restart after the crash
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(PlayerPrefs::filePath())));
    }
    EXPECT_FALSE(Errors().empty());  // each failed write said why
}

TEST_F(Persistence, ADamagedFileIsMovedAsideAndDefaultsAreUsed) {
    const auto file = dir_.path() / "prefs.json";
    for (const char* damage : {"{\"soundOpen\": 0,", "\x89PNG garbage", "[1, 2]", ""}) {
        log_.Clear();
        { std::ofstream(file) << damage; }
        PlayerPrefs::Open(dir_.str());
        EXPECT_FALSE(PlayerPrefs::HasKey("soundOpen")) << damage;
        EXPECT_EQ(Errors().size(), 1u) << damage;
        EXPECT_TRUE(std::filesystem::exists(dir_.path() / "prefs.json.damaged")) << damage;
        EXPECT_EQ(TempDir::ReadText(dir_.path() / "prefs.json.damaged"), damage);
        PlayerPrefs::SetInt("soundOpen", 1);  // the game goes on and saves again
        PlayerPrefs::Open(dir_.str());
        EXPECT_EQ(PlayerPrefs::GetInt("soundOpen"), 1);
    }
}

TEST_F(Persistence, OddValuesAreSkippedOneByOne) {
    {
        std::ofstream(dir_.path() / "prefs.json")
            << R"({"ok": 3, "text": "x", "huge": 99999999999, "f": 1.5})";
    }
    PlayerPrefs::Open(dir_.str());
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("text"));
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(Persistence, AtomicWriteIntoAMissingFolderFailsCleanly) {
    std::string error;
    EXPECT_FALSE(
        AtomicFile::Write((dir_.path() / "no" / "such" / "f.png").string(), std::string("x"), &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
}

}  // namespace
