// Preferences survive crashes and damage; the atomic replace never leaves half a file.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

// Runs PlayerPrefs and AtomicFile against real files in a temporary folder and captures the log to
// count the errors reported. A test typically opens the folder, changes or damages prefs.json,
// then opens the folder again to act as a restart, so that later reads show what reached the disk.
// Both classes are used through static calls, so their state outlasts a single test; TearDown
// therefore drops the fault hook and reopens PlayerPrefs.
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
    // No save call follows these changes, so the reopen below can find only what each set and
    // delete wrote by itself.
    PlayerPrefs::SetInt("soundOpen", 0);
    PlayerPrefs::SetInt("Level", -1);
    PlayerPrefs::SetInt("big", 2147483647);
    PlayerPrefs::DeleteKey("Level");
    PlayerPrefs::Open(dir_.str());  // as the next start of the game would
    // The fallback 1 differs from the stored 0, so a lost value could not pass for a kept one.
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
        // The hook answers true for one stage only, which makes the write fail at exactly that
        // point. It is cleared right after the write, so the restart below runs without faults.
        AtomicFile::SetFaultHook([stage](AtomicFile::Stage s) { return s == stage; });
        PlayerPrefs::SetInt("a", static_cast<int>(stage) + 10);
        AtomicFile::SetFaultHook(nullptr);
        EXPECT_EQ(TempDir::ReadText(PlayerPrefs::filePath()), before);
        PlayerPrefs::Open(dir_.str());  // restart after the crash
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        // The folder is searched after the restart, so the failed write and the reopening together
        // must leave no temporary file behind.
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            EXPECT_FALSE(AtomicFile::IsTemporaryFor(PlayerPrefs::filePath(), entry.path().string()))
                << entry.path();
    }
    EXPECT_FALSE(Errors().empty());  // each failed write said why
}

TEST_F(Persistence, ADamagedFileIsMovedAsideAndDefaultsAreUsed) {
    const auto file = dir_.path() / "prefs.json";
    for (const char* damage : {"{\"soundOpen\": 0,", "\x89PNG garbage", "[1, 2]", ""}) {
        // Errors from the previous round are dropped, so the count of one below belongs to this
        // damage alone.
        log_.Clear();
        { std::ofstream(file) << damage; }
        PlayerPrefs::Open(dir_.str());
        EXPECT_FALSE(PlayerPrefs::HasKey("soundOpen")) << damage;
        EXPECT_EQ(Errors().size(), 1u) << damage;
        EXPECT_TRUE(std::filesystem::exists(dir_.path() / "prefs.json.damaged")) << damage;
        // From the second round on, a damaged copy from the round before is already there.
        // Matching this round's text proves that it was replaced.
        EXPECT_EQ(TempDir::ReadText(dir_.path() / "prefs.json.damaged"), damage);
        PlayerPrefs::SetInt("soundOpen", 1);  // the game goes on and saves again
        PlayerPrefs::Open(dir_.str());
        EXPECT_EQ(PlayerPrefs::GetInt("soundOpen"), 1);
    }
}

TEST_F(Persistence, OddValuesAreSkippedOneByOne) {
    // Past 2^64 - 1 a value must not wrap to -1; past a double it must not cost the other settings.
    {
        std::ofstream(dir_.path() / "prefs.json")
            << R"({"ok": 3, "text": "x", "huge": 99999999999, "f": 1.5, "wrap": 18446744073709551615,)"
            << R"( "inf": 1e400, "neg": -1E+999, "s1e400": "1e400", "low": -2147483648, "last": 7})";
    }
    PlayerPrefs::Open(dir_.str());
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("low"), -2147483648);
    EXPECT_EQ(PlayerPrefs::GetInt("last"), 7);
    // Each key fails in its own way: "huge" is past 2147483647, "f" has a fraction, and "s1e400"
    // is a string that merely looks like a number. All seven are reported singly, hence seven
    // errors.
    for (const char* skipped : {"text", "huge", "f", "wrap", "inf", "neg", "s1e400"})
        EXPECT_FALSE(PlayerPrefs::HasKey(skipped)) << skipped;
    EXPECT_EQ(Errors().size(), 7u);
    // The file as a whole is still a readable object, so it stays in place.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "prefs.json.damaged"));
}

TEST_F(Persistence, WhatIsNoSettingsFileIsMovedAsideUnread) {
    // A FIFO would block the start for ever, /dev/zero would be read until memory runs out.
    const auto file = dir_.path() / "prefs.json";
    const auto aside = dir_.path() / "prefs.json.damaged";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    PlayerPrefs::Open(dir_.str());
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_fifo(aside));
    // The name is freed so that the next case starts with nothing in the way of its move.
    std::filesystem::remove(aside);

    log_.Clear();
    std::filesystem::create_symlink("/dev/zero", file);
    PlayerPrefs::Open(dir_.str());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("device"), std::string::npos) << Errors()[0];
    // This removes the link itself; remove does not follow it to the device.
    std::filesystem::remove(aside);

    log_.Clear();
    { std::ofstream(file) << "{\"a\": 1" << std::string(1 << 20, ' ') << "}"; }
    PlayerPrefs::Open(dir_.str());
    // The text is valid JSON, but 1048576 spaces plus 8 other characters take it past 1 MiB. The
    // key is missing because of the size, not the syntax.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(Errors().size(), 1u);
    PlayerPrefs::SetInt("a", 2);  // and the game saves its settings again
    PlayerPrefs::Open(dir_.str());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(Persistence, AFailedMoveAsideIsReportedAsFailed) {
    // A folder in the way of the move (this holds also for root, unlike a read-only folder).
    { std::ofstream(dir_.path() / "prefs.json") << "{broken"; }
    // The inner folder keeps the blocking one from being empty, so neither a rename over it nor a
    // plain remove can clear the way.
    std::filesystem::create_directories(dir_.path() / "prefs.json.damaged" / "full");
    PlayerPrefs::Open(dir_.str());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("could not be moved"), std::string::npos) << Errors()[0];
    EXPECT_EQ(Errors()[0].find("; moved to"), std::string::npos) << Errors()[0];
}

TEST_F(Persistence, AtomicWriteIntoAMissingFolderFailsCleanly) {
    std::string error;
    // Write does not create missing parent folders; it returns false and puts the reason into the
    // string passed in.
    EXPECT_FALSE(
        AtomicFile::Write((dir_.path() / "no" / "such" / "f.png").string(), std::string("x"), &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
}

}  // namespace
