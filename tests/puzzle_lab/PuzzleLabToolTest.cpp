// Runs the real puzzle-lab program as a level designer would.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Texture2D.h"
#include "engine_texture/ForgedPng.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using test_support::ProgramRun;
using test_support::TempDir;

class PuzzleLabTool : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir_ / "levels"); }

    ProgramRun Lab(const std::string& args) {
        return ProgramRun::Run((fs::path(TURNERY_BINARY_DIR) / "bin" / "puzzle-lab").string(), args, dir_);
    }

    // Art rows as drawn, top row first; '#' black, '.' white, 'g' a grey pixel.
    fs::path Picture(const std::string& name, const std::vector<std::string>& art) {
        const int h = static_cast<int>(art.size()), w = static_cast<int>(art[0].size());
        engine::Texture2D tex(w, h);
        for (int row = 0; row < h; ++row) {
            for (int x = 0; x < w; ++x) {
                const char ch = art[row][x];
                tex.SetPixel(x, h - 1 - row,
                             ch == '#'   ? engine::Color::black()
                             : ch == 'g' ? engine::Color(0.5f, 0.5f, 0.5f, 1.0f)
                                         : engine::Color::white());
            }
        }
        const fs::path p = dir_ / "levels" / name;
        const auto bytes = tex.EncodeToPNG();
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

    TempDir tmp_{"puzzle-lab"};
    const fs::path& dir_ = tmp_.path();
};

}  // namespace

TEST_F(PuzzleLabTool, CluesPrintsRowsFromTheBottomAndColumnsFromTheLeft) {
    const fs::path p = Picture("fixture.png", {"#..#", ".###", "#.#.", "#.##"});
    const ProgramRun r = Lab("clues " + p.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"width\": 4, \"height\": 4, \"rows\": [[1, 2], [1, 1], [3], [1, 1]], "
              "\"cols\": [[2, 1], [1], [3], [1, 2]]}\n");
}

TEST_F(PuzzleLabTool, SolveExitsZeroOnlyForAUniqueSolution) {
    const ProgramRun unique =
        Lab("solve " + Picture("heart.png", {".#.#.", "#####", "#####", ".###.", "..#.."}).string());
    EXPECT_EQ(unique.status, 0);
    EXPECT_NE(unique.out.find("\"unique\": true"), std::string::npos) << unique.out;
    EXPECT_NE(unique.out.find("\"solution\": [\".#.#.\", \"#####\", \"#####\", \".###.\", \"..#..\"]"),
              std::string::npos)
        << unique.out;

    const ProgramRun ambiguous = Lab("solve " + Picture("diag.png", {"#.", ".#"}).string());
    EXPECT_EQ(ambiguous.status, 1);
    EXPECT_NE(ambiguous.out.find("\"result\": \"multiple\""), std::string::npos) << ambiguous.out;

    const ProgramRun empty = Lab("solve " + Picture("blank.png", {"...", "..."}).string());
    EXPECT_EQ(empty.status, 0) << empty.out;
}

TEST_F(PuzzleLabTool, CheckNamesEveryFailingLevel) {
    Picture("01_ok.png", {".#.", "###", ".#."});
    Picture("02_ambiguous.png", {"#.", ".#"});
    Picture("03_grey.png", {"#g", "##"});
    Picture("04_huge.png", std::vector<std::string>(26, std::string(26, '#')));
    std::ofstream(dir_ / "levels" / "05_broken.png") << "not a picture";
    Picture("06_guess.png", {"#.#..#", "#.##..", ".#....", "...##.", "....##", "..#..#"});  // fair, but hard
    std::ofstream(dir_ / "levels" / "notes.txt") << "not a level";

    const ProgramRun r = Lab("check " + (dir_ / "levels").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("ok   01_ok.png"), std::string::npos) << r.out;
    for (const char* bad : {"02_ambiguous.png: ambiguous", "03_grey.png: pixel (1, 1)",
                            "04_huge.png: size 26x26", "05_broken.png: does not decode"})
        EXPECT_NE(r.err.find(std::string("FAIL ") + bad), std::string::npos) << bad << "\n" << r.err;
    EXPECT_EQ(r.err.find("notes.txt"), std::string::npos);
    EXPECT_NE(r.out.find("ok   06_guess.png 6x6 (unique, but needs a guess"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("6 levels, 4 failing"), std::string::npos) << r.out;

    fs::create_directories(dir_ / "none");
    EXPECT_EQ(Lab("check " + (dir_ / "none").string()).status, 1);
    EXPECT_EQ(Lab("check " + (dir_ / "missing").string()).status, 1);
}

TEST_F(PuzzleLabTool, ShippedLevelsAreAllFair) {
    const fs::path imgs = fs::path(TURNERY_SOURCE_DIR) / "assets" / "puzzle" / "Imgs";
    const ProgramRun r = Lab("check " + imgs.string());
    EXPECT_EQ(r.status, 0) << r.err;
    int levels = 0;
    for (const auto& e : fs::directory_iterator(imgs))
        levels += e.path().extension() == ".png";
    EXPECT_GE(levels, 40);
    EXPECT_NE(r.out.find(std::to_string(levels) + " levels, 0 failing"), std::string::npos) << r.out;
    // A player never has to guess: line reasoning alone settles every shipped level.
    EXPECT_EQ(r.out.find("needs a guess"), std::string::npos) << r.out;
}

TEST_F(PuzzleLabTool, UsageErrorsAreOneLineWithExitTwo) {
    for (const char* args : {"", "frobnicate x", "clues", "solve a b", "check"}) {
        SCOPED_TRACE(args);
        const ProgramRun r = Lab(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    const ProgramRun help = Lab("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: puzzle-lab"), std::string::npos);

    const ProgramRun unreadable = Lab("clues " + (dir_ / "nothing.png").string());
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_NE(unreadable.err.find("cannot read"), std::string::npos);
}

// Names and paths from the command line or a folder are echoed escaped, each message one line.
TEST_F(PuzzleLabTool, EchoedNamesAreEscaped) {
    std::ofstream(dir_ / "levels" / "07_a\nb\x1b[2J.png") << "not a picture";
    struct Case {
        std::string args;
        const char* saying;
    };
    const Case cases[] = {
        {"\"$(printf 'fr\\033[31mob')\" x", "unknown command 'fr\\x1b[31mob'"},
        {"clues \"$(printf 'no\\nthing.png')\"", "cannot read no\\nthing.png"},
        {"check " + (dir_ / "levels").string(), "FAIL 07_a\\nb\\x1b[2J.png: does not decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramRun r = Lab(c.args);
        EXPECT_NE(r.err.find(c.saying), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    }
}

TEST_F(PuzzleLabTool, AForgedHugePictureIsRefusedWithoutTakingItsMemory) {
    // 8192x8192 in a few kilobytes: decoded it would take more than a gigabyte.
    const fs::path forged = dir_ / "levels" / "forged.png";
    {
        const std::vector<std::uint8_t> bytes = forged_png::Blank(8192, 8192);
        std::ofstream(forged, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const ProgramRun r = Lab("clues " + forged.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss / 1024, 300) << "megabytes at the peak";
    const ProgramRun check = Lab("check " + (dir_ / "levels").string());
    EXPECT_NE(check.err.find("FAIL forged.png"), std::string::npos) << check.err;
}
