// Progress files: where they go, what they hold, and that no failure loses the player's progress.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "PuzzleTestSupport.h"
#include "engine/AtomicFile.h"
#include "engine_texture/ForgedPng.h"
#include "puzzle/SaveGameXML.h"

using namespace puzzle;
using namespace puzzle_test;
using engine::AtomicFile;

namespace {

// Drives saving, loading and deleting against real files in a temporary folder and judges them by
// marks, raw bytes and log lines. LoadLvl fills a texture that the caller supplies, and that
// texture's size decides which picture is acceptable, so the tests create one of the level's size
// first. Failures show up as log errors that start with the method's name, which is why the tests
// count errors by prefix and in total.
class Progress : public ::testing::Test {
protected:
    PuzzleEnv env;
    // Builds the path without GetFileName, so the tests notice if the naming changes.
    std::filesystem::path File(int lvl) const {
        return env.dir.path() / ("GAME_" + std::to_string(lvl) + ".png");
    }
};

TEST_F(Progress, TheFileIsNamedByLevelInTheDataFolder) {
    EXPECT_EQ(SaveGameXML::GetFileName(0), env.dir.str() + "/GAME_0.png");
    EXPECT_EQ(SaveGameXML::GetFileName(17), env.dir.str() + "/GAME_17.png");
}

TEST_F(Progress, ARoundTripKeepsEveryPixel) {
    // The pattern is neither square nor symmetric, so a flipped, mirrored or transposed result
    // cannot pass.
    const std::vector<std::string> marks = {"#..#.", "##...", ".....", "....#"};
    SaveGameXML::SaveLvl(*Picture(marks), 3);
    ASSERT_TRUE(std::filesystem::exists(File(3)));
    auto tex = White(5, 4);
    EXPECT_TRUE(SaveGameXML::LoadLvl(*tex, 3));
    EXPECT_EQ(tex->width(), 5);
    EXPECT_EQ(tex->height(), 4);
    EXPECT_EQ(Marks(*tex), marks);
    // The file itself is an upright RGBA picture: its first row is the board's top row.
    engine::Texture2D file(1, 1);
    // Decoded without LoadLvl, so an error made alike in saving and loading cannot cancel itself
    // out.
    ASSERT_TRUE(file.LoadImage(ReadBytes(File(3))));
    EXPECT_EQ(file.format(), engine::TextureFormat::RGBA32);
    // Pixel rows count from the bottom, so y = 3 is the top one of four. The marks there are
    // "#..#.", hence black at x = 0 and white at x = 1.
    EXPECT_EQ(file.GetPixel32(0, 3), (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(file.GetPixel32(1, 3), (engine::Color32{255, 255, 255, 255}));
    EXPECT_TRUE(env.log.Errors().empty());
}

TEST_F(Progress, NeverSavedLoadsNothingAndEveryLoadLogsItsPath) {
    auto tex = Picture({"#.", ".#"});
    EXPECT_FALSE(SaveGameXML::LoadLvl(*tex, 0));
    EXPECT_EQ(Marks(*tex), (std::vector<std::string>{"#.", ".#"}));
    SaveGameXML::SaveLvl(*White(2, 2), 1);
    EXPECT_TRUE(SaveGameXML::LoadLvl(*tex, 1));
    EXPECT_FALSE(SaveGameXML::LoadLvl(*tex, 2));
    // Three loads give three lines in call order, whether or not a file was found, and the save in
    // between adds none.
    EXPECT_EQ(env.log.Infos(),
              (std::vector<std::string>{SaveGameXML::GetFileName(0), SaveGameXML::GetFileName(1),
                                        SaveGameXML::GetFileName(2)}));
    EXPECT_TRUE(env.log.Errors().empty());
}

TEST_F(Progress, SavingTwiceLeavesOneFileWithTheSecondPicture) {
    SaveGameXML::SaveLvl(*Picture({"#.", ".."}), 0);
    SaveGameXML::SaveLvl(*Picture({"..", ".#"}), 0);
    auto tex = White(2, 2);
    ASSERT_TRUE(SaveGameXML::LoadLvl(*tex, 0));
    EXPECT_EQ(Marks(*tex), (std::vector<std::string>{"..", ".#"}));
    int files = 0;
    // Counts names that begin with "GAME_", so a leftover working copy with that beginning would
    // be noticed too.
    for (const auto& e : std::filesystem::directory_iterator(env.dir.path()))
        files += e.path().filename().string().rfind("GAME_", 0) == 0;
    EXPECT_EQ(files, 1);
}

TEST_F(Progress, DeleteRemovesOnlyThatLevelAndIsQuietWithoutAFile) {
    SaveGameXML::DeleteAll(4);
    EXPECT_TRUE(env.log.Errors().empty());
    SaveGameXML::SaveLvl(*White(1, 1), 4);
    SaveGameXML::SaveLvl(*White(1, 1), 5);
    // Despite its name, DeleteAll removes the progress of the given level only; level 5 must stay.
    SaveGameXML::DeleteAll(4);
    EXPECT_FALSE(std::filesystem::exists(File(4)));
    EXPECT_TRUE(std::filesystem::exists(File(5)));
    auto tex = White(1, 1);
    EXPECT_FALSE(SaveGameXML::LoadLvl(*tex, 4));
    EXPECT_TRUE(env.log.Errors().empty());
}

// A save that fails at any stage (no space for the new file, a crash before the switch) leaves the
// previous progress whole and readable.
TEST_F(Progress, AFailedSaveKeepsThePreviousProgress) {
    const std::vector<std::string> before = {"##.", "..#"};
    SaveGameXML::SaveLvl(*Picture(before), 0);
    const auto oldBytes = ReadBytes(File(0));
    for (AtomicFile::Stage stage : {AtomicFile::Stage::Open, AtomicFile::Stage::Write,
                                    AtomicFile::Stage::Sync, AtomicFile::Stage::Rename}) {
        env.log.Clear();
        // The hook answers true for the one stage that should fail, and the other stages run
        // normally.
        AtomicFile::SetFaultHook([stage](AtomicFile::Stage s) { return s == stage; });
        SaveGameXML::SaveLvl(*Picture({"...", "###"}), 0);
        // Cleared right away, because a hook left in place would also make the last save of this
        // test fail.
        AtomicFile::SetFaultHook(nullptr);
        // Compares raw bytes, which is stricter than comparing marks: the old file must not have
        // been rewritten at all.
        EXPECT_EQ(ReadBytes(File(0)), oldBytes) << static_cast<int>(stage);
        auto tex = White(3, 2);
        EXPECT_TRUE(SaveGameXML::LoadLvl(*tex, 0));
        EXPECT_EQ(Marks(*tex), before) << static_cast<int>(stage);
        EXPECT_EQ(env.log.ErrorsStartingWith("SaveLvl - ").size(), 1u) << static_cast<int>(stage);
        EXPECT_EQ(env.log.Errors().size(), 1u);
    }
    // The next save that works replaces it.
    SaveGameXML::SaveLvl(*Picture({"...", "###"}), 0);
    auto tex = White(3, 2);
    EXPECT_TRUE(SaveGameXML::LoadLvl(*tex, 0));
    EXPECT_EQ(Marks(*tex), (std::vector<std::string>{"...", "###"}));
}

// A file that cannot be this level's progress is moved aside before any save could replace it, and
// the line says so; the texture is left as it was.
TEST_F(Progress, BadFilesKeepTheTextureAndAreMovedAside) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // True does not mean that progress was read: undecodable files give true and a picture of
        // the wrong size gives false, yet the texture stays unchanged in both.
        bool loaded;  // what LoadLvl answers
    };
    const std::vector<std::uint8_t> png3x3 = Picture({"###", "###", "###"})->EncodeToPNG();
    std::vector<std::uint8_t> truncated = Picture({"#.", ".#"})->EncodeToPNG();
    // Half of the file keeps a valid PNG beginning, so the damage shows only when the rest is
    // decoded.
    truncated.resize(truncated.size() / 2);
    const std::vector<Case> cases = {
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}, true},
        {"empty", {}, true},
        {"a cut-off PNG", truncated, true},
        {"a picture of another size", png3x3, false},
    };
    for (const Case& c : cases) {
        env.log.Clear();
        WriteBytes(File(0), c.bytes);
        // Holds a mark beforehand, so a load that cleared the texture to white would be noticed.
        auto tex = Picture({"#.", ".."});
        EXPECT_EQ(SaveGameXML::LoadLvl(*tex, 0), c.loaded) << c.what;
        EXPECT_EQ(tex->width(), 2) << c.what;
        EXPECT_EQ(tex->height(), 2) << c.what;
        EXPECT_EQ(Marks(*tex), (std::vector<std::string>{"#.", ".."})) << c.what;
        const auto errors = env.log.ErrorsStartingWith("LoadLvl - ");
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(SaveGameXML::GetFileName(0)), std::string::npos) << errors[0];
        EXPECT_EQ(env.log.Errors().size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("moved aside as " + SaveGameXML::GetFileName(0) + ".damaged"),
                  std::string::npos)
            << errors[0];
        EXPECT_FALSE(std::filesystem::exists(File(0))) << c.what;
        // The bytes must survive the move unchanged. Each case reuses the same ".damaged" name, so
        // a later bad file replaces the one set aside earlier.
        EXPECT_EQ(ReadBytes(SaveGameXML::GetFileName(0) + ".damaged"), c.bytes) << c.what;
    }
}

// Whatever sits at the progress file's name, the level opens at once and at no cost: a FIFO is not
// waited on, a device or an oversized file is not read, a forged header is not decoded.
TEST_F(Progress, ForgedOrOddFilesAreRefusedUnreadAsNoProgress) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> plant;
        // A word that the error must contain, so each file is refused for its own reason and not
        // by a general failure.
        const char* said;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "FIFO"},
        {"a link to /dev/zero", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "device"},
        {"far more bytes than a 10x10 picture",
         [](const auto& f) { WriteBytes(f, std::vector<std::uint8_t>(1 << 20, 7)); }, "bytes"},
        {"8192x8192 in a few kilobytes", [](const auto& f) { WriteBytes(f, forged_png::Blank(8192, 8192)); },
         "8192x8192"},
    };
    // ru_maxrss is the peak memory of the process and never falls, so even a short-lived large
    // allocation would show. Linux gives it in kilobytes, hence the division by 1024 below.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long before = usage.ru_maxrss;
    for (const Case& c : cases) {
        env.log.Clear();
        // Clears the name first: mkfifo and create_symlink fail if it is taken, and writing
        // through a leftover link would go to the device. Removing a link does not touch its
        // target.
        std::filesystem::remove(File(0));
        c.plant(File(0));
        auto tex = White(10, 10);
        EXPECT_FALSE(SaveGameXML::LoadLvl(*tex, 0)) << c.what;
        const auto errors = env.log.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
        getrusage(RUSAGE_SELF, &usage);
        // Decoding 8192x8192 pixels at four bytes each would take 256 MB, far above this limit of
        // 48.
        EXPECT_LT((usage.ru_maxrss - before) / 1024, 48) << c.what << ": megabytes taken";
    }
}

TEST_F(Progress, FilesThatCannotBeReadOrDeletedAreLoggedWithTheirPrefix) {
    // A folder where the file should be: it exists but is no file to read or delete.
    std::filesystem::create_directories(File(0) / "inside");
    auto tex = White(1, 1);
    EXPECT_FALSE(SaveGameXML::LoadLvl(*tex, 0));
    EXPECT_EQ(env.log.ErrorsStartingWith("LoadLvl - ").size(), 1u);
    // The folder is still in place after the failed load, and since it is not empty, a plain
    // remove cannot delete it.
    SaveGameXML::DeleteAll(0);
    EXPECT_EQ(env.log.ErrorsStartingWith("DeleteAll - ").size(), 1u);
    // A file cannot be renamed over a folder, so the save fails as well and must report it.
    SaveGameXML::SaveLvl(*tex, 0);
    EXPECT_EQ(env.log.ErrorsStartingWith("SaveLvl - ").size(), 1u);
    // One error for each of the three calls and no others.
    EXPECT_EQ(env.log.Errors().size(), 3u);
}

}  // namespace
