/*
 * Tests icon pack making at two levels. The first test hands small hand-drawn grids straight to
 * IconQuality::Judge and checks both the verdict and the wording of its reason. The second runs
 * the built turnery-packs program on a short icon list, reads the resulting packs back through
 * LevelList, and has puzzle-lab check the same folder. Its steps build on each other: the notes
 * read after the first run are compared with those of a second run into another folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "IconFont.h"
#include "IconQuality.h"
#include "PackMaker.h"
#include "puzzle/LevelList.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using packs::IconQuality;
using packs::PackMaker;

// Both are absolute system paths, so the PackTool test depends on this icon font being installed
// on the machine.
const char* kFont = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
const char* kCodepoints = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";

// A 10x10 grid from text rows, top row first.
std::vector<std::uint8_t> Grid(const std::vector<std::string>& rows) {
    // Cells are stored row by row, so column x of row y lands at y * 10 + x. Only '#' counts as
    // filled, and row lengths are not checked, so each row must be ten characters wide.
    std::vector<std::uint8_t> g;
    for (const auto& r : rows)
        for (char c : r)
            g.push_back(c == '#');
    return g;
}

// Gives each filled cell full ink and each empty one none, so the coverage agrees exactly with the
// cells.
std::vector<float> Coverage(const std::vector<std::uint8_t>& cells) {
    return std::vector<float>(cells.begin(), cells.end());
}

TEST(IconQuality, KeepsAPictureAndRejectsNoiseBlursAndSpecks) {
    const auto cup = Grid({"..........", ".#######..", ".#######..", ".#########", ".#######.#", ".#########",
                           ".#######..", "..#####...", "..........", ".########."});
    EXPECT_TRUE(IconQuality::Judge(10, 10, Coverage(cup), cup, cup).ok);

    // White noise: half the cells at random, every one of them where the picture says.
    std::mt19937 random(7);
    // The fixed seed matters: mt19937 yields the same sequence everywhere, so the verdict on this
    // grid cannot vary between runs.
    std::vector<std::uint8_t> noise(100);
    for (auto& c : noise)
        c = random() % 2;
    const auto noisy = IconQuality::Judge(10, 10, Coverage(noise), noise, noise);
    EXPECT_FALSE(noisy.ok);
    EXPECT_GT(noisy.singles, IconQuality::kMaxSingles);
    EXPECT_NE(noisy.problem.find("scattered single cells"), std::string::npos) << noisy.problem;

    // The first three data fields go to Judge in this order; problem is only a fragment of the
    // expected message.
    struct Case {
        const char* what;
        std::vector<float> coverage;
        std::vector<std::uint8_t> start, level;
        const char* problem;
    };
    auto flipped = cup;
    // Indices 11 to 17 are row 1, columns 1 to 7: exactly the seven filled cells of the cup's top
    // row.
    for (int i = 11; i < 18; ++i)
        flipped[static_cast<std::size_t>(i)] = 0;  // the flips took away the cup's rim
    std::vector<float> smear(100, 0.5f);           // ink half over every cell
    auto speck = Grid({"..........", "..........", "....#.....", "..........", "..........", "..........",
                       "..........", "..........", "..........", ".........."});
    // Nine 2x2 blocks with empty rows and columns between them, so no two touch even at a corner.
    auto islands = Grid({"##..##..##", "##..##..##", "..........", "##..##..##", "##..##..##", "..........",
                         "##..##..##", "##..##..##", "..........", ".........."});
    const Case cases[] = {
        {"many islands", Coverage(islands), islands, islands, "broken into 9 pieces"},
        {"the flips changed the icon", Coverage(cup), cup, flipped, "the flips changed"},
        {"thin strokes between cells", smear, cup, cup, "follow the ink loosely"},
        {"almost nothing filled", Coverage(speck), speck, speck, "of the cells filled"},
    };
    // The reason is checked as well as the rejection, since a grid turned down on other grounds
    // would also give ok == false.
    for (const Case& c : cases) {
        const auto v = IconQuality::Judge(10, 10, c.coverage, c.start, c.level);
        EXPECT_FALSE(v.ok) << c.what;
        EXPECT_NE(v.problem.find(c.problem), std::string::npos) << c.what << ": " << v.problem;
    }
}

using test_support::ProgramRun;
using test_support::TempDir;

class PackTool : public ::testing::Test {
protected:
    // The last argument is the final part of the output path, "Packs" or "Again", so the two runs
    // pass different names.
    ProgramRun Packs(const std::string& list, const std::string& out) {
        return ProgramRun::Run(std::string(TURNERY_BINARY_DIR) + "/bin/turnery-packs",
                               std::string(kFont) + " " + kCodepoints + " " + list + " " + out + " --jobs 2",
                               dir_.path(), {}, out.substr(out.rfind('/') + 1));
    }
    TempDir dir_{"packs"};
};

TEST_F(PackTool, AHandfulOfIconsBecomeNamedLevelsThatPassTheCheck) {
    const std::string list = dir_.Write("icons.txt",
                                        "# a few\n"
                                        "coffee\n"
                                        "pedal_bike: bicycle\n"
                                        "home\n"
                                        "pets: paw\n"
                                        "no_such_icon_here\n"
                                        "coffee: another coffee\n");
    const ProgramRun r = Packs(list, dir_ / "Packs");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("icons.txt:6: no icon \"no_such_icon_here\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("icons.txt:7: \"coffee\" (another coffee) is listed already"), std::string::npos)
        << r.err;

    // One level per icon, named after it, in the packs packs.json lists.
    std::map<std::string, int> named;
    int levels = 0;
    std::ifstream packsFile(dir_.path() / "Packs" / "packs.json");
    ASSERT_TRUE(packsFile);
    // Levels are counted across all pack folders, so the test does not depend on how the icons are
    // divided among them.
    for (const auto& pack : fs::directory_iterator(dir_.path() / "Packs")) {
        if (!pack.is_directory())
            continue;
        std::string error;
        const auto entries = puzzle::LevelList::Read(pack.path(), error);
        ASSERT_TRUE(entries) << error;
        for (const auto& e : *entries) {
            ++named[e.name];
            ++levels;
            EXPECT_TRUE(fs::exists(pack.path() / e.file)) << e.file;
            EXPECT_GE(e.difficulty, 1);
        }
    }
    // A total of four with each of the four names found once leaves no room for an extra or
    // repeated level. A missing name reads as 0 from the map.
    EXPECT_EQ(levels, 4);
    for (const char* name : {"coffee", "bicycle", "home", "paw"})
        EXPECT_EQ(named[name], 1) << name;
    const std::string notes = TempDir::ReadText(dir_.path() / "Packs" / "NOTES.md");
    EXPECT_NE(notes.find("Apache License, Version 2.0"), std::string::npos);
    EXPECT_NE(notes.find("icon `pedal_bike`"), std::string::npos);

    const ProgramRun check = ProgramRun::Run(std::string(TURNERY_BINARY_DIR) + "/bin/puzzle-lab",
                                             "check " + dir_ / "Packs", dir_.path());
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("4 levels, 0 failing"), std::string::npos) << check.out;

    // The same icons make the same bytes.
    const ProgramRun again = Packs(list, dir_ / "Again");
    ASSERT_EQ(again.status, 0);
    // The runs write to different folders, so equal notes also require that the output path does
    // not appear in them.
    EXPECT_EQ(TempDir::ReadText(dir_.path() / "Again" / "NOTES.md"), notes);
}

}  // namespace
