// Runs the real puzzle-lab program as a level designer would.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Color.h"
#include "engine/Texture2D.h"
#include "engine_texture/ForgedPng.h"
#include "puzzle/NonogramSolver.h"
#include "puzzle/PuzzleSet.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using test_support::ProgramRun;
using test_support::TempDir;

// Each test gets a fresh temporary folder, draws its input pictures into it, runs the built
// puzzle-lab binary as a child process through Lab and judges the run by exit status, standard
// output and standard error. Picture and LevelPicture write boards and Rows reads one back, so a
// test can compare what the tool made with art typed as text.
class PuzzleLabTool : public ::testing::Test {
protected:
    // Picture saves under levels, and an ofstream does not create missing folders, so this folder
    // has to exist before a test draws anything.
    void SetUp() override { fs::create_directories(dir_ / "levels"); }

    // The arguments travel as one string. EchoedNamesAreEscaped relies on quotes and $(printf ...)
    // being expanded in it, so it has to be written as shell text, and a path holding a space
    // would need its own quotes.
    ProgramRun Lab(const std::string& args) {
        return ProgramRun::Run((fs::path(TURNERY_BINARY_DIR) / "bin" / "puzzle-lab").string(), args, dir_);
    }

    // Art rows as drawn, top row first; '#' black, '.' white, 'g' a grey pixel.
    fs::path Picture(const std::string& name, const std::vector<std::string>& art) {
        // The width comes from the first row, so the art must not be empty and the later rows must
        // be at least as long as the first.
        const int h = static_cast<int>(art.size()), w = static_cast<int>(art[0].size());
        engine::Texture2D tex(w, h);
        for (int row = 0; row < h; ++row) {
            for (int x = 0; x < w; ++x) {
                const char ch = art[row][x];
                // Texture rows count from the bottom while art is typed from the top, hence the
                // flip: in a picture 4 high, art row 0 lands on y = 3 and art row 3 on y = 0.
                tex.SetPixel(x, h - 1 - row,
                             ch == '#'   ? engine::Color::black()
                             : ch == 'g' ? engine::Color(0.5f, 0.5f, 0.5f, 1.0f)
                                         : engine::Color::white());
            }
        }
        return Save(tex, dir_ / "levels" / name);
    }

    // The stream is a temporary that closes at the end of its statement, so the bytes are on file
    // before the path is returned and a child process is told to open it.
    static fs::path Save(const engine::Texture2D& tex, const fs::path& p) {
        const auto bytes = tex.EncodeToPNG();
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

    // A level picture of the given cells (cells[x + y * width], y from the bottom).
    fs::path LevelPicture(const std::string& name, int w, int h, const std::vector<std::uint8_t>& cells) {
        // The cells use the same bottom-up layout as a solver's solution, so no flip is needed
        // here: on a board 5 wide, cell (2, 1) is index 2 + 1 * 5 = 7. The file goes directly into
        // dir_, not into levels, so a check of levels does not meet it.
        engine::Texture2D tex(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                tex.SetPixel(x, y, cells[x + y * w] ? engine::Color::black() : engine::Color::white());
        return Save(tex, dir_ / name);
    }

    // The level rows of a picture, top row first, '#' for black.
    static std::vector<std::string> Rows(const fs::path& picture) {
        auto tex = engine::Texture2D::LoadPNGFile(picture);
        std::vector<std::string> rows;
        // A picture that does not load gives no rows, so a comparison with expected art fails as a
        // normal test failure instead of dereferencing an empty result.
        if (!tex)
            return rows;
        // Going from the highest y down undoes the flip made by Picture, which lets the result be
        // compared directly with art written top row first.
        for (int y = tex->height() - 1; y >= 0; --y) {
            std::string row;
            // Just opaque black counts as filled. Grey, white and see-through pixels come out as
            // '.', so this cannot be used to prove that a background is white.
            for (int x = 0; x < tex->width(); ++x)
                row += tex->GetPixel32(x, y) == engine::Color32{0, 0, 0, 255} ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    // The order of these two members matters: dir_ refers to the path held by tmp_, and members
    // are initialised in the order they are declared.
    TempDir tmp_{"puzzle-lab"};
    const fs::path& dir_ = tmp_.path();
};

}  // namespace

TEST_F(PuzzleLabTool, CluesPrintsRowsFromTheBottomAndColumnsFromTheLeft) {
    // The art is lopsided so that a swapped or mirrored axis shows. The bottom row "#.##" gives
    // the first row clue [1, 2]. The left column read upwards is #, #, ., # and gives [2, 1]; read
    // downwards it would be [1, 2].
    const fs::path p = Picture("fixture.png", {"#..#", ".###", "#.#.", "#.##"});
    const ProgramRun r = Lab("clues " + p.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"width\": 4, \"height\": 4, \"rows\": [[1, 2], [1, 1], [3], [1, 1]], "
              "\"cols\": [[2, 1], [1], [3], [1, 2]]}\n");
}

TEST_F(PuzzleLabTool, SolveExitStatusNamesTheVerdict) {
    const ProgramRun unique =
        Lab("solve " + Picture("heart.png", {".#.#.", "#####", "#####", ".###.", "..#.."}).string());
    EXPECT_EQ(unique.status, 0);
    EXPECT_NE(unique.out.find("\"unique\": true"), std::string::npos) << unique.out;
    EXPECT_NE(unique.out.find("\"line_solvable\": true"), std::string::npos) << unique.out;
    // The solution is printed top row first, as drawn, although the clues command lists its row
    // clues from the bottom.
    EXPECT_NE(unique.out.find("\"solution\": [\".#.#.\", \"#####\", \"#####\", \".###.\", \"..#..\"]"),
              std::string::npos)
        << unique.out;

    // Every row and column of this picture has the clue 1, and the opposite diagonal has the same
    // clues, so two grids fit and the status is 1.
    const fs::path diag = Picture("diag.png", {"#.", ".#"});
    const ProgramRun ambiguous = Lab("solve " + diag.string());
    EXPECT_EQ(ambiguous.status, 1);
    EXPECT_NE(ambiguous.out.find("\"result\": \"multiple\", \"unique\": false"), std::string::npos)
        << ambiguous.out;
    EXPECT_NE(ambiguous.out.find("\"other_solution\""), std::string::npos) << ambiguous.out;

    // No budget at all: the question stays open, and says so instead of posing as "ambiguous".
    const ProgramRun open = Lab("solve --budget 0 " + diag.string());
    EXPECT_EQ(open.status, 3) << open.out;
    EXPECT_NE(open.out.find("\"result\": \"undecided\", \"unique\": null"), std::string::npos) << open.out;
    EXPECT_NE(open.err.find("undecided"), std::string::npos) << open.err;

    // A blank picture has no runs at all, which leaves the all-white grid as the one answer. It
    // counts as a unique puzzle, not as an error.
    const ProgramRun empty = Lab("solve " + Picture("blank.png", {"...", "..."}).string());
    EXPECT_EQ(empty.status, 0) << empty.out;
}

TEST_F(PuzzleLabTool, AHardPuzzleIsUndecidedOnATinyBudgetAndUniqueOnTheDefault) {
    std::string error;
    const auto set = puzzle::PuzzleSet::Load(
        fs::path(TURNERY_SOURCE_DIR) / "tests" / "puzzle_lab" / "data" / "glpk-pbn.txt", &error);
    // The search also ends at set.end() when nothing was loaded, so the one assertion below covers
    // both a failed load and a missing puzzle, and prints the load error.
    const auto dom = std::find_if(set.begin(), set.end(), [](const auto& e) { return e.name == "9-Dom"; });
    ASSERT_NE(dom, set.end()) << error;
    const auto solved = puzzle::NonogramSolver::Solve(dom->clues);
    ASSERT_EQ(solved.outcome, puzzle::NonogramSolver::Outcome::Unique);
    // The command is given a picture rather than clues, so the solver's grid is drawn and the tool
    // derives the clues from it again. The assertion above that the puzzle is unique means there
    // is just one grid to draw.
    const fs::path picture = LevelPicture("9dom.png", dom->clues.width, dom->clues.height, solved.solution);

    const ProgramRun tiny = Lab("solve --budget 5 " + picture.string());
    EXPECT_EQ(tiny.status, 3);
    EXPECT_NE(tiny.out.find("\"unique\": null"), std::string::npos) << tiny.out;
    const ProgramRun full = Lab("solve " + picture.string());
    EXPECT_EQ(full.status, 0) << full.out;
    EXPECT_NE(full.out.find("\"line_solvable\": false"), std::string::npos) << full.out;

    // check: a level needing a guess fails either way; admitted, an undecided one is its own status.
    fs::create_directories(dir_ / "hard");
    // The level gets a folder of its own so that the totals checked below speak of this one level.
    fs::copy_file(picture, dir_ / "hard" / "9dom.png");
    const std::string folder = (dir_ / "hard").string();
    // Status 1 and not 3: without --allow-guess the need for a guess is already enough to fail the
    // level, whether or not the search finishes within 5 conflicts.
    EXPECT_EQ(Lab("check --budget 5 " + folder).status, 1);
    const ProgramRun admitted = Lab("check --allow-guess --budget 5 " + folder);
    EXPECT_EQ(admitted.status, 3) << admitted.out << admitted.err;
    EXPECT_NE(admitted.err.find("UNDECIDED 9dom.png"), std::string::npos) << admitted.err;
    EXPECT_NE(admitted.out.find("1 levels, 0 failing, 1 undecided"), std::string::npos) << admitted.out;
    // With the default budget the search finishes and proves the level unique, so the same folder
    // that gave status 3 now passes.
    EXPECT_EQ(Lab("check --allow-guess " + folder).status, 0);
}

// One folder holds a good level beside one level for each way to fail, so a single run must go on
// past the first failure and give each bad file its own reason.
TEST_F(PuzzleLabTool, CheckNamesEveryFailingLevel) {
    Picture("01_ok.png", {".#.", "###", ".#."});
    Picture("02_ambiguous.png", {"#.", ".#"});
    // The grey pixel is in the top row, second column. Counted from the bottom of a picture 2 high
    // that is pixel (1, 1), the position the message must name; counted from the top it would be
    // (1, 0).
    Picture("03_grey.png", {"#g", "##"});
    // The picture is solid black and so trivially solvable, which leaves its size as the reason to
    // fail. The limit belongs to check: the solve command takes larger boards, such as the 64x64
    // one further down.
    Picture("04_huge.png", std::vector<std::string>(26, std::string(26, '#')));
    std::ofstream(dir_ / "levels" / "05_broken.png") << "not a picture";
    Picture("06_guess.png",
            {"#.#..#", "#.##..", ".#....", "...##.", "....##", "..#..#"});  // unique, but hard
    std::ofstream(dir_ / "levels" / "notes.txt") << "not a level";

    const std::string folder = (dir_ / "levels").string();
    const ProgramRun r = Lab("check " + folder);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("ok   01_ok.png"), std::string::npos) << r.out;
    for (const char* bad :
         {"02_ambiguous.png: ambiguous", "03_grey.png: pixel (1, 1)", "04_huge.png: size 26x26",
          "05_broken.png: does not decode", "06_guess.png: needs a guess: line reasoning leaves"})
        EXPECT_NE(r.err.find(std::string("FAIL ") + bad), std::string::npos) << bad << "\n" << r.err;
    // Files that are not pictures are passed over in silence and left out of the total, which is
    // why the count below is 6 although the folder holds 7 files.
    EXPECT_EQ(r.err.find("notes.txt"), std::string::npos);
    EXPECT_NE(r.out.find("6 levels, 5 failing"), std::string::npos) << r.out;

    // Admitting levels that need a guess passes this one, and says so on its line.
    const ProgramRun admitted = Lab("check --allow-guess " + folder);
    // The option forgives just the need for a guess. 06_guess.png moves from failing to admitted,
    // 5 failures become 4, and those 4 still make the status 1.
    EXPECT_EQ(admitted.status, 1);
    EXPECT_NE(admitted.out.find("ok   06_guess.png 6x6 (unique, but needs a guess"), std::string::npos)
        << admitted.out;
    EXPECT_NE(admitted.out.find("6 levels, 4 failing, 1 admitted needing a guess"), std::string::npos)
        << admitted.out;
    EXPECT_NE(admitted.err.find("FAIL 02_ambiguous.png"), std::string::npos) << admitted.err;

    fs::create_directories(dir_ / "none");
    // A folder without levels fails with 1, so a check aimed at the wrong place cannot pass by
    // finding nothing. A folder that does not exist gives 4, the status also used for files that
    // cannot be read.
    EXPECT_EQ(Lab("check " + (dir_ / "none").string()).status, 1);
    EXPECT_EQ(Lab("check " + (dir_ / "missing").string()).status, 4);
}

TEST_F(PuzzleLabTool, ShippedLevelsAreAllFairWithTheirDifficultyAsMeasured) {
    // The shipped 48 and every pack below them, each folder's levels.json marks held against the solver.
    const fs::path content = fs::path(TURNERY_SOURCE_DIR) / "assets" / "puzzle";
    const ProgramRun r = Lab("check " + content.string());
    EXPECT_EQ(r.status, 0) << r.err;
    // The expected total is counted from the disk with the same .png rule, so adding a pack needs
    // no change here, while a level that check skipped would make the two numbers differ.
    int levels = 0;
    for (const auto& e : fs::recursive_directory_iterator(content))
        levels += e.path().extension() == ".png";
    // A floor rather than an exact count: it catches levels that went missing, which the
    // comparison below cannot see because both sides would shrink together.
    EXPECT_GE(levels, 48 + 200);
    EXPECT_NE(r.out.find(std::to_string(levels) + " levels, 0 failing"), std::string::npos) << r.out;
    // Levels are named by their path relative to the checked folder, so two packs may hold files
    // of the same name and still be told apart.
    EXPECT_NE(r.out.find("ok   Imgs/01_heart.png 5x5 difficulty "), std::string::npos) << r.out;
    // A player never has to guess: line reasoning alone settles every shipped level.
    EXPECT_EQ(r.out.find("needs a guess"), std::string::npos) << r.out;
}

TEST_F(PuzzleLabTool, CheckHoldsTheListedDifficultyAgainstTheSolver) {
    const fs::path levels = dir_ / "levels" / "pack";
    fs::create_directories(levels);
    const fs::path heart = fs::path(TURNERY_SOURCE_DIR) / "assets" / "puzzle" / "Imgs" / "01_heart.png";
    fs::copy_file(heart, levels / "01_heart.png");
    // Two copies of one picture plus the list written below give three separate mismatches: a
    // listed level with the wrong mark, a level on disk that is not listed, and a listed level
    // that is not on disk.
    fs::copy_file(heart, levels / "02_unlisted.png");
    const std::string solved = Lab("solve " + heart.string()).out;
    // The true mark is taken from the tool's own output, so the test does not depend on how
    // difficulty is measured. The searched text is 14 characters long, so the digit starts 14 past
    // its position; one character is read, which holds for single-digit marks.
    const int mark = std::stoi(solved.substr(solved.find("\"difficulty\": ") + 14, 1));
    // The neighbouring mark is wrong by one and stays at 5 or below: a measured 3 becomes 4, and a
    // measured 5 becomes 4 instead of 6.
    const int wrong = mark == 5 ? 4 : mark + 1;
    {
        std::ofstream(levels / "levels.json")
            << ("{\"levels\": [{\"file\": \"01_heart.png\", \"difficulty\": " + std::to_string(wrong) +
                "}, {\"file\": \"03_gone.png\", \"difficulty\": 1}]}");
    }
    const ProgramRun r = Lab("check " + (dir_ / "levels").string());
    EXPECT_EQ(r.status, 1);
    // The check runs on the parent folder, so the messages carry the pack/ prefix, including the
    // one about the list itself.
    for (const std::string& line :
         {"FAIL pack/01_heart.png: levels.json gives difficulty " + std::to_string(wrong) +
              ", the solver measures " + std::to_string(mark),
          std::string("FAIL pack/02_unlisted.png: not listed in levels.json"),
          std::string("FAIL pack/levels.json: lists 03_gone.png, which is not in the folder")})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    // Opening the file again cuts off the old list. The new text is valid JSON with the expected
    // key but a number where the array belongs, so it tests the shape of the data and not the
    // parser.
    std::ofstream(levels / "levels.json") << "{\"levels\": 7}";
    EXPECT_NE(Lab("check " + (dir_ / "levels").string()).err.find("not a list of levels"), std::string::npos);
}

TEST_F(PuzzleLabTool, UsageErrorsAreOneLineWithExitTwo) {
    // The cases cover missing and surplus arguments, an unknown command, bad numbers, sizes out of
    // range, and options given to a command that does not take them. This test creates none of the
    // named pictures, yet the status must be 2 and not 4, so the arguments have to be judged
    // before a file is opened.
    for (const char* args :
         {"", "frobnicate x", "clues", "solve a b", "check", "check --allow-guess", "solve --budget x a.png",
          "solve --allow-guess a.png", "make a.png out.png", "make a.png --size 26x10 out.png",
          "make a.png --size 0x3 out.png", "make a.png --size 5x5", "clues --budget 3 a.png"}) {
        SCOPED_TRACE(args);
        const ProgramRun r = Lab(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    const ProgramRun help = Lab("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: puzzle-lab"), std::string::npos);

    // Every exit status is explained.
    for (const char* status : {"  0  ", "  1  ", "  2  ", "  3  ", "  4  "})
        EXPECT_NE(help.out.find(status), std::string::npos) << status;

    // The command line is correct here and the file is missing, which is what separates status 4
    // from the usage status 2.
    const ProgramRun unreadable = Lab("clues " + (dir_ / "nothing.png").string());
    EXPECT_EQ(unreadable.status, 4);
    EXPECT_NE(unreadable.err.find("cannot read"), std::string::npos);
}

// Names and paths from the command line or a folder are echoed escaped, each message one line.
TEST_F(PuzzleLabTool, EchoedNamesAreEscaped) {
    // This name holds a real newline and a real escape byte. It reaches the tool through the
    // folder listing, while the other cases below pass such bytes on the command line.
    std::ofstream(dir_ / "levels" / "07_a\nb\x1b[2J.png") << "not a picture";
    struct Case {
        std::string args;
        const char* saying;
    };
    // The doubled backslashes leave \033 and \n for printf to turn into real bytes, and the double
    // quotes around $(...) keep the result one argument even with a newline in it. The expected
    // texts show the bytes spelled out again, as \x1b and \n.
    const Case cases[] = {
        {"\"$(printf 'fr\\033[31mob')\" x", "unknown command 'fr\\x1b[31mob'"},
        {"clues \"$(printf 'no\\nthing.png')\"", "cannot read no\\nthing.png"},
        {"check " + (dir_ / "levels").string(), "FAIL 07_a\\nb\\x1b[2J.png: does not decode"},
        {"solve --budget \"$(printf '1\\033[2J')\" a.png", "takes a whole number, not '1\\x1b[2J'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramRun r = Lab(c.args);
        EXPECT_NE(r.err.find(c.saying), std::string::npos) << r.err;
        // A name echoed raw would add its own newline and make this count 2, so the check covers
        // the names as well as the message.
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
    EXPECT_EQ(r.status, 4);  // an unreadable picture
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // For children, ru_maxrss is the peak of the largest child waited for so far, not a sum, and
    // Linux gives it in kilobytes, so dividing by 1024 gives megabytes. Earlier tests run in the
    // same process count too, so a hungry child there would also trip this limit.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss / 1024, 300) << "megabytes at the peak";
    const ProgramRun check = Lab("check " + (dir_ / "levels").string());
    EXPECT_NE(check.err.find("FAIL forged.png"), std::string::npos) << check.err;
    // The size in the message shows that make read the dimensions the file claims, and the second
    // memory reading below shows that it did so without decoding the picture.
    const ProgramRun make = Lab("make " + forged.string() + " --size 5x5 " + (dir_ / "out.png").string());
    EXPECT_EQ(make.status, 4);
    EXPECT_NE(make.err.find("8192x8192"), std::string::npos) << make.err;
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss / 1024, 300) << "megabytes at the peak";
}

// The default search budget shrinks as the board grows, so that solve ends in seconds on any board it
// takes (a random 128x128 board once spent 512 s on the old fixed 2,000,000 conflicts).
TEST_F(PuzzleLabTool, TheDefaultBudgetEndsTheSearchSoonerOnLargerBoards) {
    using puzzle::NonogramSolver;
    // The expected figures fit 100,000,000 divided by the number of cells, rounded down and capped
    // at 2,000,000. For 60x35 that is 100,000,000 / 2,100 = 47,619; for 5x5 it would be 4,000,000,
    // so the cap applies. Changing the rule means working out this table again.
    const std::pair<std::pair<int, int>, long> budgets[] = {{{5, 5}, 2'000'000},
                                                            {{25, 25}, 160'000},
                                                            {{60, 35}, 47'619},
                                                            {{64, 64}, 24'414},
                                                            {{128, 128}, 6'103}};
    for (const auto& [size, conflicts] : budgets)
        EXPECT_EQ(NonogramSolver::DefaultConflictsFor(size.first, size.second), conflicts) << size.first;

    // A random board that line reasoning cannot open: undecided within its own default budget.
    auto noise = [](int side) {
        std::vector<std::string> art(static_cast<std::size_t>(side),
                                     std::string(static_cast<std::size_t>(side), '.'));
        // A fixed seed draws the same board on every run, so the verdict below does not depend on
        // luck. The unsigned arithmetic wraps at 32 bits, which the generator relies on.
        std::uint32_t state = 12345;
        for (std::string& row : art)
            for (char& c : row) {
                state = state * 1664525u + 1013904223u;
                c = (state >> 24) & 1 ? '#' : '.';  // the high bits: the low ones repeat
            }
        return art;
    };
    const ProgramRun r = Lab("solve " + Picture("noise64.png", noise(64)).string());
    EXPECT_EQ(r.status, 3) << r.err;
    // The figure is the 64x64 entry of the table above, which ties the budget the program really
    // uses to DefaultConflictsFor.
    EXPECT_NE(r.err.find("budget of 24414 conflicts"), std::string::npos) << r.err;
    // A side of 129 is one more than solve takes. The board is refused with status 4 and the limit
    // is named, instead of being searched and reported as undecided with status 3.
    const ProgramRun large = Lab("solve " + Picture("noise129.png", noise(129)).string());
    EXPECT_EQ(large.status, 4);
    EXPECT_NE(large.err.find("larger than the 128x128 solve takes"), std::string::npos) << large.err;
}

// Every format make takes has its size checked in its own header before a pixel is allocated (a GIF's
// first frame too, which may be larger than its screen), a chunk cut short ends the read, and the formats
// whose readers cannot be bounded so are refused by name. Each of these once took gigabytes or hung.
TEST_F(PuzzleLabTool, MakeChecksEveryAcceptedFormatsSizeFirstAndRefusesTheOthers) {
    // Building strings from numbers keeps zero bytes, at which a plain literal would end, and
    // allows values above 127 without escapes.
    auto bytes = [](std::initializer_list<int> v) {
        std::string s;
        for (int c : v)
            s += static_cast<char>(c);
        return s;
    };
    const std::vector<std::uint8_t> text = forged_png::HugeTextChunk();
    // 16000 = 0x3e80.
    const std::string gif = "GIF89a" + bytes({1, 0, 1, 0, 0, 0, 0}) + bytes({0x21, 0xf9, 4, 0, 0, 0, 0, 0}) +
                            bytes({0x2c, 0, 0, 0, 0, 0x80, 0x3e, 0x80, 0x3e, 0}) +
                            bytes({2, 2, 0x4c, 1, 0, 0x3b});
    // This format stores the canvas width and height less one in three bytes, low byte first, so
    // 16000 is written as 15999 = 0x3e7f. The 22 in front counts what follows it: 4 for WEBP, 8
    // for the chunk header and 10 for its content.
    const std::string webp = "RIFF" + bytes({22, 0, 0, 0}) + "WEBPVP8X" + bytes({10, 0, 0, 0, 0, 0, 0, 0}) +
                             bytes({0x7f, 0x3e, 0, 0x7f, 0x3e, 0});
    // A complete 54-byte header, 14 for the file and 40 for the picture, with no pixel data after
    // it. The claimed size can therefore come from nowhere but the header.
    const std::string bmp = "BM" + std::string(12, '\0') +
                            bytes({40, 0, 0, 0, 0x80, 0x3e, 0, 0, 0x80, 0x3e, 0, 0}) + bytes({1, 0, 24, 0}) +
                            std::string(24, '\0');
    // The frame header stores height and width high byte first, so 16000 appears as 0x3e, 0x80,
    // the reverse of the GIF and BMP order. Its length of 11 counts 2 for itself, 1 for precision,
    // 4 for the size, 1 for the component count and 3 for the one component.
    const std::string jpeg = bytes({0xff, 0xd8, 0xff, 0xe0, 0,    4, 0, 0,    0xff, 0xc0, 0,   11,
                                    8,    0x3e, 0x80, 0x3e, 0x80, 1, 1, 0x11, 0,    0xff, 0xd9});
    // In screen-small.gif the screen is 1x1 and the frame alone claims 16000x16000, so checking
    // the screen size would not be enough. The cut at 20 bytes in cut.gif ends inside the block
    // before the frame, so no frame size can be read.
    struct Case {
        std::string name, content, saying;
    } cases[] = {
        {"text.png", std::string(text.begin(), text.end()), "damaged or cut short"},
        {"screen-small.gif", gif, "claims 16000x16000"},
        {"canvas.webp", webp, "claims 16000x16000"},
        {"huge.bmp", bmp, "claims 16000x16000"},
        {"huge.jpg", jpeg, "claims 16000x16000"},
        {"cut.gif", gif.substr(0, 20), "header is damaged or cut short"},
        // The reader goes past a first frame it cannot take (no area, a code size beyond 12) to any
        // later bytes that look like a frame: such a file is refused.
        {"no-area.gif",
         "GIF89a" + bytes({1, 0, 1, 0, 0, 0, 0}) +
             bytes({0x2c, 0, 0, 0, 0, 0x80, 0x3e, 0, 0, 0, 2, 2, 0x44, 1, 0}) +
             bytes({0x2c, 0, 0, 0, 0, 0x80, 0x3e, 0x80, 0x3e, 0, 2, 2, 0x4c, 1, 0, 0x3b}),
         "header is damaged or cut short"},
        {"code-size.gif",
         "GIF89a" + bytes({1, 0, 1, 0, 0, 0, 0}) + bytes({0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x2c}) +
             bytes({0x2c, 0, 0, 0, 0, 0x80, 0x3e, 0x80, 0x3e, 0, 2, 2, 0x4c, 1, 0, 0x3b}),
         "header is damaged or cut short"},
        {"big.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16000" height="16000"></svg>)",
         "not a PNG, JPEG"},
        {"big.qoi", "qoif" + bytes({0, 0, 0x3e, 0x80, 0, 0, 0x3e, 0x80, 4, 0}) + std::string(8, '\0'),
         "not a PNG, JPEG"},
        {"big.xcf", "gimp xcf file\0" + bytes({0, 0, 0x3e, 0x80, 0, 0, 0x3e, 0x80}) + std::string(20, '\0'),
         "not a PNG, JPEG"},
        {"big.tif", "II*" + bytes({0, 8, 0, 0, 0}) + std::string(30, '\0'), "not a PNG, JPEG"},
        {"big.ico", bytes({0, 0, 1, 0, 1, 0, 0, 0}) + std::string(30, '\0'), "not a PNG, JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir_ / c.name, std::ios::binary) << c.content;
        const ProgramRun r =
            Lab("make " + (dir_ / c.name).string() + " --size 5x5 " + (dir_ / "out.png").string());
        EXPECT_EQ(r.status, 4);
        EXPECT_NE(r.err.find(c.saying), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The cases share one output name, so this also shows that no earlier refusal left a file
        // behind.
        EXPECT_FALSE(fs::exists(dir_ / "out.png"));
    }
    // A true GIF is still read: one white pixel, a board of one shade.
    std::ofstream(dir_ / "dot.gif", std::ios::binary)
        << "GIF89a" + bytes({1, 0, 1, 0, 0x80, 0, 0, 255, 255, 255, 0, 0, 0}) +
               bytes({0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3b});
    const ProgramRun dot =
        Lab("make " + (dir_ / "dot.gif").string() + " --size 1x1 " + (dir_ / "out.png").string());
    // Status 1 and not 4: the file was read, and it was the picture that could not become a level.
    // Without this case a tool that refused every GIF would pass the loop above.
    EXPECT_EQ(dot.status, 1) << dot.err;
    EXPECT_NE(dot.err.find("same shade"), std::string::npos) << dot.err;
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss / 1024, 300) << "megabytes at the peak";
}

namespace {

// An RGBA picture drawn by a function of the pixel, top row first: shade(x, y) -> {grey, alpha}.
template <class Shade>
SDL_Surface* Surface(int w, int h, Shade shade) {
    // RGBA32 names the order of the bytes in memory on either kind of machine, so offsets 0 to 3
    // below are red, green, blue and alpha. The caller owns the surface and has to release it with
    // SDL_FreeSurface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        // Rows are found through pitch because a surface may pad them beyond 4 * w bytes.
        auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            const auto [grey, alpha] = shade(x, y);
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = grey;
            row[4 * x + 3] = alpha;
        }
    }
    return s;
}

// An interlaced GIF of four colours (black, grey, white and a see-through red) from colour indices, top
// row first, its LZW data cleared after every two codes so that each code stays three bits wide.
std::string TinyGif(int w, int h, const std::vector<int>& pixels) {
    std::string out = "GIF89a";
    auto put16 = [&](int v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    // The screen is two pixels larger each way and the frame starts at (1, 1), so a 30x30 picture
    // sits in a 32x32 screen with a border of one pixel. A reader that mixes up screen and frame
    // would shift or rescale it.
    put16(w + 2);
    put16(h + 2);
    // The explicit lengths keep the zero bytes inside these literals. The low bits of 0x81 hold 1,
    // which means 2^(1+1) = 4 colours, hence the 12 bytes of the table that follows.
    out += std::string("\x81\0\0", 3);  // a global table of 4 colours
    out += std::string("\0\0\0\x78\x78\x78\xff\xff\xff\xff\0\0", 12);
    out += std::string("\x21\xf9\x04\x01\0\0\x03\0", 8);  // colour 3 is see-through
    out += "\x2c";
    put16(1);
    put16(1);
    put16(w);
    put16(h);
    out += '\x40';  // interlaced
    out += '\x02';  // 2-bit colours: clear 4, end 5
    std::vector<int> rows;
    // Interlaced rows are stored in four passes given as first row and step. For 30 rows the order
    // begins 0, 8, 16, 24, then 4, 12, 20, 28, then 2, 6 and so on, ending with the odd rows.
    for (auto [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int y = start; y < h; y += step)
            rows.push_back(y);
    std::vector<int> codes;
    std::vector<int> ordered;
    for (int y : rows)
        for (int x = 0; x < w; ++x)
            ordered.push_back(pixels[static_cast<std::size_t>(y * w + x)]);
    // Each pair of pixels gets its own clear code, and an odd count leaves a last group of one.
    // Pixels 0, 3, 1 become the codes 4, 0, 3, 4, 1, followed by the end code 5.
    for (std::size_t i = 0; i < ordered.size(); i += 2) {
        codes.push_back(4);
        codes.push_back(ordered[i]);
        if (i + 1 < ordered.size())
            codes.push_back(ordered[i + 1]);
    }
    codes.push_back(5);
    std::string data;
    std::uint32_t acc = 0;
    int bits = 0;
    for (int c : codes) {
        // Codes are packed from the low bit up. The codes 4, 0, 5 give 4 + (0 << 3) + (5 << 6) =
        // 0x144, so 0x44 is written at once and the remaining bit goes out as 0x01 after the loop.
        acc |= static_cast<std::uint32_t>(c) << bits;
        bits += 3;
        while (bits >= 8) {
            data += static_cast<char>(acc & 0xff);
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        data += static_cast<char>(acc & 0xff);
    // A block's length is a single byte, so the data is cut into blocks of at most 255. A block of
    // length zero ends the data, which is why the closing bytes below start with one.
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::string block = data.substr(i, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += std::string("\0\x3b", 2);
    return out;
}

}  // namespace

TEST_F(PuzzleLabTool, MakeTurnsPicturesOfAnyFormatIntoLevelsThatPassCheck) {
    // The folder is made first because make does not create it: an output path in a missing folder
    // ends in "cannot write".
    fs::create_directories(dir_ / "made");
    // A heart drawn at 6 pixels a cell with soft grey edges on a see-through background: the level is
    // the heart itself, nothing flipped.
    const std::vector<std::string> heart = {".#.#.", "#####", "#####", ".###.", "..#.."};
    SDL_Surface* drawn = Surface(30, 30, [&](int x, int y) -> std::pair<std::uint8_t, std::uint8_t> {
        // Six pixels make one cell, so pixel (13, 8) belongs to heart[1][2], which is inked. It
        // lies on neither edge line, so it is drawn in the dark grey 10.
        const bool ink = heart[y / 6][x / 6] == '#';
        const bool edge = x % 6 == 0 || y % 6 == 0;
        // The background is white with almost no opacity, so transparent areas have to end up as
        // empty cells for the heart to come out right.
        if (!ink)
            return {255, static_cast<std::uint8_t>(edge ? 40 : 0)};
        return {static_cast<std::uint8_t>(edge ? 120 : 10), 255};
    });
    ASSERT_EQ(IMG_SavePNG(drawn, (dir_ / "heart.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(drawn);
    const ProgramRun h = Lab("make " + (dir_ / "heart.png").string() + " --size 5x5 " +
                             (dir_ / "made" / "heart.png").string());
    EXPECT_EQ(h.status, 0) << h.err;
    EXPECT_NE(h.out.find("0 of 25 cells flipped"), std::string::npos) << h.out;
    EXPECT_EQ(Rows(dir_ / "made" / "heart.png"), heart);

    // The same heart as an interlaced GIF with a see-through colour, its frame off the screen's corner.
    std::vector<int> pixels;
    // The indices follow TinyGif's table: ink is 0 inside a cell and 1 on its edge lines,
    // background is 3, the see-through red, inside and 2 on the edges. Getting the heart back
    // needs the interlaced row order and the transparency both to be handled.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            pixels.push_back(heart[y / 6][x / 6] == '#' ? (x % 6 && y % 6 ? 0 : 1)
                                                        : (x % 6 && y % 6 ? 3 : 2));
    std::ofstream(dir_ / "heart.gif", std::ios::binary) << TinyGif(30, 30, pixels);
    const ProgramRun g = Lab("make " + (dir_ / "heart.gif").string() + " --size 5x5 " +
                             (dir_ / "made" / "heart-gif.png").string());
    EXPECT_EQ(g.status, 0) << g.err;
    EXPECT_EQ(Rows(dir_ / "made" / "heart-gif.png"), heart);

    // A photo-like JPEG: a dark disc on a light gradient, with grain.
    std::uint32_t seed = 12345;
    // The generator state is shared: drawing the photo advances it and the noise picture continues
    // from there. Changing the photo's size or adding a draw in between changes the noise board
    // and how many cells it needs flipped.
    auto grain = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 27);  // 0..31
    };
    SDL_Surface* photo = Surface(160, 120, [&](int x, int y) -> std::pair<std::uint8_t, std::uint8_t> {
        const int dx = x - 70, dy = y - 64;
        // The disc has its centre at (70, 64) and a radius of 45. Even with grain it stays below
        // 100 while the background starts at 150, so the two do not overlap. At the right edge 229
        // + 31 would pass 255, hence the clamp.
        const int base = dx * dx + dy * dy < 45 * 45 ? 40 + y / 4 : 150 + x / 2;
        return {static_cast<std::uint8_t>(std::min(255, base + grain())), 255};
    });
    ASSERT_EQ(IMG_SaveJPG(photo, (dir_ / "photo.jpg").c_str(), 85), 0) << IMG_GetError();
    SDL_FreeSurface(photo);
    const ProgramRun p = Lab("make " + (dir_ / "photo.jpg").string() + " --size 20x15 " +
                             (dir_ / "made" / "photo.png").string());
    EXPECT_EQ(p.status, 0) << p.err;
    const auto photoRows = Rows(dir_ / "made" / "photo.png");
    ASSERT_EQ(photoRows.size(), 15u);
    EXPECT_EQ(photoRows[0].size(), 20u);
    // Each cell covers 8x8 pixels, so column 8 of row 7 spans x 64 to 71 and y 56 to 63, next to
    // the disc's centre. The other cell tested is the far top right corner, well outside it.
    EXPECT_EQ(photoRows[7][8], '#');  // the disc's middle
    EXPECT_EQ(photoRows[0][19], '.');

    // Black and white noise as a BMP: line reasoning cannot finish it as it stands, so cells flip.
    SDL_Surface* noise = Surface(64, 64, [&](int, int) -> std::pair<std::uint8_t, std::uint8_t> {
        return {static_cast<std::uint8_t>(grain() < 16 ? 0 : 255), 255};
    });
    ASSERT_EQ(SDL_SaveBMP(noise, (dir_ / "noise.bmp").c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(noise);
    const std::string noiseArgs = "make " + (dir_ / "noise.bmp").string() + " --size 14x14 ";
    const ProgramRun n = Lab(noiseArgs + (dir_ / "made" / "noise.png").string());
    EXPECT_EQ(n.status, 0) << n.err;
    const auto flipped = n.out.find(" of 196 cells flipped");
    ASSERT_NE(flipped, std::string::npos) << n.out;
    // The count stands between the last ", " before the matched text and the text itself, so the
    // number begins two characters after that comma. A change in the wording of make's report has
    // to be followed here.
    const int count = std::stoi(n.out.substr(n.out.rfind(", ", flipped) + 2));
    EXPECT_GT(count, 0) << n.out;
    EXPECT_LE(count, 19) << n.out;  // within the default budget, a tenth of the cells

    // Every made level is fair by check's own rules, and no temporary file is left beside them.
    const ProgramRun check = Lab("check " + (dir_ / "made").string());
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("4 levels, 0 failing"), std::string::npos) << check.out;
    EXPECT_FALSE(fs::exists(dir_ / "made" / "noise.png.tmp"));

    // Too few flips allowed: a clear refusal, and the level already there is left as it was.
    const auto before = Rows(dir_ / "made" / "noise.png");
    // The run above needed at least one flip for this same picture and size, so a limit of 0
    // cannot succeed. The output path already holds that earlier level, which shows whether a
    // refusal touches it.
    const ProgramRun refused = Lab(noiseArgs + "--max-flips 0 " + (dir_ / "made" / "noise.png").string());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("no level near"), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_EQ(Rows(dir_ / "made" / "noise.png"), before);
}

TEST_F(PuzzleLabTool, MakeRefusesWhatCannotBecomeALevel) {
    // Every pixel has the same light grey, so nothing separates ink from background. The file
    // itself is valid, which makes this status 1, while the junk file below gives 4.
    SDL_Surface* white = Surface(8, 8, [](int, int) -> std::pair<std::uint8_t, std::uint8_t> {
        return {250, 255};
    });
    ASSERT_EQ(SDL_SaveBMP(white, (dir_ / "white.bmp").c_str()), 0);
    SDL_FreeSurface(white);
    const ProgramRun blank =
        Lab("make " + (dir_ / "white.bmp").string() + " --size 4x4 " + (dir_ / "w.png").string());
    EXPECT_EQ(blank.status, 1);
    EXPECT_NE(blank.err.find("same shade"), std::string::npos) << blank.err;
    EXPECT_FALSE(fs::exists(dir_ / "w.png"));

    std::ofstream(dir_ / "junk.jpg") << "not a picture";
    const ProgramRun junk =
        Lab("make " + (dir_ / "junk.jpg").string() + " --size 4x4 " + (dir_ / "j.png").string());
    EXPECT_EQ(junk.status, 4);
    EXPECT_NE(junk.err.find("cannot read"), std::string::npos) << junk.err;

    // The picture is a good one that needs no flips, so the missing output folder is what is left
    // to fail. Status 4 thus covers files that cannot be written as well as those that cannot be
    // read.
    const fs::path heart = Picture("heart.png", {".#.#.", "#####", "#####", ".###.", "..#.."});
    const ProgramRun nowhere =
        Lab("make " + heart.string() + " --size 5x5 " + (dir_ / "missing" / "out.png").string());
    EXPECT_EQ(nowhere.status, 4);
    EXPECT_NE(nowhere.err.find("cannot write"), std::string::npos) << nowhere.err;
}
