// Runs the real puzzle-lab program as a level designer would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Texture2D.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PuzzleLabTool : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("turnery_plab_" + std::to_string(rd()));
        fs::create_directories(dir_ / "levels");
    }
    void TearDown() override { fs::remove_all(dir_); }

    ToolRun Lab(const std::string& args) {
        const fs::path tool = fs::path(TURNERY_BINARY_DIR) / "bin" / "puzzle-lab";
        const std::string cmd =
            tool.string() + " " + args + " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
        ToolRun r;
        const int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir_ / "out");
        r.err = Slurp(dir_ / "err");
        return r;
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

    fs::path dir_;
};

}  // namespace

TEST_F(PuzzleLabTool, CluesPrintsRowsFromTheBottomAndColumnsFromTheLeft) {
    const fs::path p = Picture("fixture.png", {"#..#", ".###", "#.#.", "#.##"});
    const ToolRun r = Lab("clues " + p.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"width\": 4, \"height\": 4, \"rows\": [[1, 2], [1, 1], [3], [1, 1]], "
              "\"cols\": [[2, 1], [1], [3], [1, 2]]}\n");
}

TEST_F(PuzzleLabTool, SolveExitsZeroOnlyForAUniqueSolution) {
    const ToolRun unique =
        Lab("solve " + Picture("heart.png", {".#.#.", "#####", "#####", ".###.", "..#.."}).string());
    EXPECT_EQ(unique.code, 0);
    EXPECT_NE(unique.out.find("\"unique\": true"), std::string::npos) << unique.out;
    EXPECT_NE(unique.out.find("\"solution\": [\".#.#.\", \"#####\", \"#####\", \".###.\", \"..#..\"]"),
              std::string::npos)
        << unique.out;

    const ToolRun ambiguous = Lab("solve " + Picture("diag.png", {"#.", ".#"}).string());
    EXPECT_EQ(ambiguous.code, 1);
    EXPECT_NE(ambiguous.out.find("\"result\": \"multiple\""), std::string::npos) << ambiguous.out;

    const ToolRun empty = Lab("solve " + Picture("blank.png", {"...", "..."}).string());
    EXPECT_EQ(empty.code, 0) << empty.out;
}

TEST_F(PuzzleLabTool, CheckNamesEveryFailingLevel) {
    Picture("01_ok.png", {".#.", "###", ".#."});
    Picture("02_ambiguous.png", {"#.", ".#"});
    Picture("03_grey.png", {"#g", "##"});
    Picture("04_huge.png", std::vector<std::string>(26, std::string(26, '#')));
    std::ofstream(dir_ / "levels" / "05_broken.png") << "not a picture";
    Picture("06_guess.png", {"#.#..#", "#.##..", ".#....", "...##.", "....##", "..#..#"});  // fair, but hard
    std::ofstream(dir_ / "levels" / "notes.txt") << "not a level";

    const ToolRun r = Lab("check " + (dir_ / "levels").string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("ok   01_ok.png"), std::string::npos) << r.out;
    for (const char* bad : {"02_ambiguous.png: ambiguous", "03_grey.png: pixel (1, 1)",
                            "04_huge.png: size 26x26", "05_broken.png: does not decode"})
        EXPECT_NE(r.err.find(std::string("FAIL ") + bad), std::string::npos) << bad << "\n" << r.err;
    EXPECT_EQ(r.err.find("notes.txt"), std::string::npos);
    EXPECT_NE(r.out.find("ok   06_guess.png 6x6 (unique, but needs a guess"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("6 levels, 4 failing"), std::string::npos) << r.out;

    fs::create_directories(dir_ / "none");
    EXPECT_EQ(Lab("check " + (dir_ / "none").string()).code, 1);
    EXPECT_EQ(Lab("check " + (dir_ / "missing").string()).code, 1);
}

TEST_F(PuzzleLabTool, ShippedLevelsAreAllFair) {
    const fs::path imgs = fs::path(TURNERY_SOURCE_DIR) / "assets" / "puzzle" / "Imgs";
    const ToolRun r = Lab("check " + imgs.string());
    EXPECT_EQ(r.code, 0) << r.err;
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
        const ToolRun r = Lab(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    const ToolRun help = Lab("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: puzzle-lab"), std::string::npos);

    const ToolRun unreadable = Lab("clues " + (dir_ / "nothing.png").string());
    EXPECT_EQ(unreadable.code, 1);
    EXPECT_NE(unreadable.err.find("cannot read"), std::string::npos);
}
