/*
 * Runs the puzzle-lab command line: Run checks the command and its options, hands over to the
 * method for that command and returns its exit status. Clues and Solve load a PNG and print JSON,
 * Check walks a folder tree and puts the levels it can load through Judge, and Make and Endless
 * obtain cells from the puzzle library and save them with WriteLevel. Cells are held row by row
 * from the bottom, at x + y * width, and grids are turned over when printed so that the top row
 * comes first. Error messages go to err, apart from the results on out.
 */
#include "PuzzleLab.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <system_error>

#include "PictureFile.h"
#include "engine/AtomicFile.h"
#include "engine/Printable.h"
#include "engine/Texture2D.h"
#include "puzzle/EndlessMaker.h"
#include "puzzle/LevelDifficulty.h"
#include "puzzle/LevelList.h"
#include "puzzle/LevelMaker.h"
#include "puzzle/LineSolver.h"
#include "puzzle/NonogramSolver.h"
#include "puzzle/PictureClues.h"

namespace {

// The limits in this text are written out by hand: a change to kMaxSide, EndlessMaker::kMinSide or
// the default number of flips in Make has to be made here as well.
constexpr const char* kUsageText =
    "usage: puzzle-lab clues PICTURE\n"
    "       puzzle-lab solve [--budget N] PICTURE\n"
    "       puzzle-lab check [--allow-guess] [--budget N] FOLDER\n"
    "       puzzle-lab make PICTURE --size WxH [--max-flips N] OUT.png\n"
    "       puzzle-lab endless --size WxH --difficulty D --seed N OUT.png\n"
    "       puzzle-lab --help\n"
    "\n"
    "  clues PICTURE  print the row and column clues of a PNG level picture as JSON: rows from the\n"
    "                 bottom row up with runs from left to right, columns from the left with runs\n"
    "                 from the bottom up\n"
    "  solve PICTURE  solve the picture's clues without looking at the picture and print JSON:\n"
    "                 \"result\" is unique, multiple, none or undecided; \"unique\" is true, false, or\n"
    "                 null when undecided; \"line_solvable\" says whether line reasoning alone gets there\n"
    "  check FOLDER   check every .png level in FOLDER and the folders below it: only opaque black and\n"
    "                 opaque white pixels, a size of 1 to 25 cells each way, exactly one solution,\n"
    "                 reached by line reasoning alone (no guess), and where a folder has a levels.json,\n"
    "                 the difficulty it gives each level is the one the solver measures; names every\n"
    "                 failing file\n"
    "  make PICTURE --size WxH OUT.png\n"
    "                 turn any picture (PNG, JPEG, BMP, GIF, WebP, TIFF, ...) into a W x H level (1 to\n"
    "                 25 each way): averaged down, dark cells filled, then the fewest cells the search\n"
    "                 finds flipped until line reasoning alone solves it; OUT.png is replaced whole\n"
    "  endless --size WxH --difficulty D --seed N OUT.png\n"
    "                 write the endless puzzle the game makes for these values (5 to 25 each way,\n"
    "                 difficulty 1 to 5, any whole seed): unique and solved by line reasoning alone\n"
    "\n"
    "  --budget N     conflicts the search may spend before it answers undecided (default 2000000,\n"
    "                 less on boards of more than 50 cells: 100000000 divided by the cells)\n"
    "  --allow-guess  check: also pass unique levels that need a guess, saying so for each\n"
    "  --max-flips N  make: refuse when more than N cells would have to change (default: a tenth of\n"
    "                 the cells, at least 2)\n"
    "\n"
    "Exit status:\n"
    "  0  solve: exactly one solution; check: every level passes; make: the level was written\n"
    "     (clues and --help: done)\n"
    "  1  solve: more than one solution, or none; check: a level fails; make: no level near the\n"
    "     picture within --max-flips\n"
    "  2  bad usage\n"
    "  3  undecided: the search ran out of budget before settling the answer (check: only when no\n"
    "     level failed)\n"
    "  4  a picture or folder could not be read, or OUT.png could not be written\n";

// Writes nested JSON arrays. A line without runs becomes an empty array: the runs {2, 1} and {}
// print as [[2, 1], []].
void PrintRuns(const std::vector<std::vector<int>>& lines, std::ostream& out) {
    out << '[';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out << ", ";
        out << '[';
        for (std::size_t j = 0; j < lines[i].size(); ++j)
            out << (j ? ", " : "") << lines[i][j];
        out << ']';
    }
    out << ']';
}

// A solution as text rows, top row first as it is drawn: '#' filled, '.' empty.
void PrintGrid(const std::vector<std::uint8_t>& cells, int w, int h, std::ostream& out) {
    out << '[';
    // Row 0 is the bottom one and is printed last, which is why a nonzero y is what asks for a
    // comma.
    for (int y = h - 1; y >= 0; --y) {
        out << '"';
        for (int x = 0; x < w; ++x)
            out << (cells[x + static_cast<std::size_t>(y) * w] ? '#' : '.');
        out << '"' << (y ? ", " : "");
    }
    out << ']';
}

// On failure the message has already gone to err, so a caller just returns its status. Check loads
// its files directly instead, because there a bad file is one failing level among others and not
// the end of the run.
std::shared_ptr<engine::Texture2D> LoadPicture(const std::filesystem::path& path, std::ostream& err) {
    auto tex = engine::Texture2D::LoadPNGFile(path, PuzzleLab::kMaxPictureSide);
    if (!tex)
        err << "puzzle-lab: cannot read " << engine::Printable(path.string()) << " as a PNG picture\n";
    return tex;
}

int OpenCells(const std::vector<std::uint8_t>& lines) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), puzzle::LineSolver::Unknown));
}

// How a level picture fares: why it cannot ship (empty when it can), and what to add to its ok line.
struct Verdict {
    std::string problem;
    std::string note;
    // Set together with a problem, never in place of one. Check looks at this flag first, so such
    // a level is counted as undecided and not as failing.
    bool undecided = false;
};

// Stops at the first problem found. Size and pixels come before the solver, so the search runs
// only on boards within kMaxSide whose pixels are all black or white. A negative budget asks for
// the default.
Verdict Judge(const engine::Texture2D& tex, long budget, bool allowGuess) {
    Verdict v;
    std::ostringstream why;
    if (tex.width() > PuzzleLab::kMaxSide || tex.height() > PuzzleLab::kMaxSide) {
        why << "size " << tex.width() << "x" << tex.height() << " is larger than " << PuzzleLab::kMaxSide
            << "x" << PuzzleLab::kMaxSide;
        v.problem = why.str();
        return v;
    }
    const engine::Color32 black{0, 0, 0, 255}, white{255, 255, 255, 255};
    for (int y = 0; y < tex.height(); ++y) {
        for (int x = 0; x < tex.width(); ++x) {
            engine::Color32 c = tex.GetPixel32(x, y);
            if (c != black && c != white) {
                why << "pixel (" << x << ", " << y << ") from the bottom left is (" << int(c.r) << ", "
                    << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
                    << "), neither opaque black nor opaque white";
                v.problem = why.str();
                return v;
            }
        }
    }
    const auto clues = puzzle::PictureClues::FromTexture(tex);
    // Chosen for each board, so the levels of one folder can have different budgets. By the rule
    // in the usage text, a 25x25 board gets 100000000 / 625 = 160000 conflicts.
    if (budget < 0)
        budget = puzzle::NonogramSolver::DefaultConflictsFor(clues.width, clues.height);
    const auto result = puzzle::NonogramSolver::Solve(clues, budget);
    // Line reasoning is run again here just to count the open cells, so this is called only where
    // the text is wanted. Check counts admitted levels by finding "needs a guess" in the note, so
    // these words must stay the same in both places.
    const auto guessText = [&] {
        std::ostringstream text;
        const int open = OpenCells(puzzle::NonogramSolver::LineReasoning(clues));
        text << "needs a guess: line reasoning leaves " << open << " of " << clues.width * clues.height
             << " cells open";
        return text.str();
    };
    switch (result.outcome) {
        case puzzle::NonogramSolver::Outcome::Unique:
            // The solver sees the clues alone, so its one solution is compared with the cells the
            // clues were taken from.
            if (result.solution != clues.cells) {
                v.problem = "its clues solve to a different picture";
            } else if (!result.lineSolvable) {
                // The note starts with a space because Check appends it straight after the level's
                // size.
                if (allowGuess)
                    v.note = " (unique, but " + guessText() + "; admitted by --allow-guess)";
                else
                    v.problem = guessText();
            }
            return v;
        case puzzle::NonogramSolver::Outcome::Multiple: {
            why << "ambiguous: its clues have more than one solution, e.g. differing at";
            int shown = 0;
            // Lists at most six differing cells, to keep the message on a readable line. Both
            // loops test shown, since leaving the inner one alone would let the next row go on
            // adding. Coordinates count from the bottom left.
            for (int y = 0; y < clues.height && shown < 6; ++y)
                for (int x = 0; x < clues.width && shown < 6; ++x)
                    if (result.solution[x + y * clues.width] != result.other[x + y * clues.width]) {
                        why << " (" << x << ", " << y << ")";
                        ++shown;
                    }
            v.problem = why.str();
            return v;
        }
        case puzzle::NonogramSolver::Outcome::NoSolution:
            v.problem = "its clues have no solution";
            return v;
        case puzzle::NonogramSolver::Outcome::Undecided:
            // The search only runs where line reasoning got stuck, so this level needs a guess anyway.
            if (!allowGuess) {
                v.problem =
                    guessText() + " (and whether its solution is unique is undecided within the budget)";
            } else {
                // With guesses admitted, the one open question is whether the solution is unique,
                // and a larger budget might settle it. The message gives the budget really used,
                // including a default chosen above.
                v.undecided = true;
                v.problem =
                    "undecided: the search spent its budget of " + std::to_string(budget) +
                    " conflicts before settling whether the solution is unique (try a larger --budget)";
            }
            return v;
    }
    // Reached only for an outcome without a case above. A problem that is not empty keeps such a
    // level from passing.
    v.problem = "unknown";
    return v;
}

// Takes digits alone, so "-5", "+5" and " 5" are refused. As no negative number can come from the
// command line, Options can use -1 for "not given". Twelve digits are the most accepted, and value
// is left untouched on failure.
bool ParseCount(const std::string& text, long& value) {
    if (text.empty() || text.size() > 12 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    value = std::stol(text);
    return true;
}

}  // namespace

struct PuzzleLab::Options {
    long budget = -1;  // none given: NonogramSolver::DefaultConflictsFor the board
    bool allowGuess = false;
    // Zero means --size was not given, since accepted sides start at 1. Both sides are set
    // together, so testing width is enough.
    int width = 0, height = 0;
    // Negative means not given, and Make then works out its own limit. Zero is a real choice: no
    // cell may change.
    long maxFlips = -1;
    int difficulty = 0;
    long seed = 0;
    // A seed of 0 is valid, so the number itself cannot show whether --seed was given.
    bool hasSeed = false;
    std::vector<std::string> positional;
};

int PuzzleLab::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << kUsageText;
        return kOk;
    }
    if (args.empty()) {
        err << "puzzle-lab: missing command (try puzzle-lab --help)\n";
        return kUsage;
    }
    const std::string& cmd = args[0];
    if (cmd != "clues" && cmd != "solve" && cmd != "check" && cmd != "make" && cmd != "endless") {
        err << "puzzle-lab: unknown command '" << engine::Printable(cmd) << "' (try puzzle-lab --help)\n";
        return kUsage;
    }
    // Prints the reason and gives back kUsage, so that a check can report and leave Run in a
    // single return statement.
    auto usage = [&](const std::string& why) {
        err << "puzzle-lab: " << cmd << ": " << why << " (try puzzle-lab --help)\n";
        return kUsage;
    };
    Options options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // This tells whether the next argument belongs to the option, while allowed below tells
        // whether the command accepts the option at all. A new option that takes a value must be
        // added to both.
        const bool takesValue =
            a == "--budget" || a == "--size" || a == "--max-flips" || a == "--difficulty" || a == "--seed";
        const bool allowed = (a == "--budget" && (cmd == "solve" || cmd == "check")) ||
                             (a == "--allow-guess" && cmd == "check") ||
                             ((a == "--size" || a == "--max-flips") && cmd == "make") ||
                             ((a == "--size" || a == "--difficulty" || a == "--seed") && cmd == "endless");
        // An argument that starts with a dash is refused unless it is an option of this command,
        // so a file named -a.png has to be given as ./-a.png. A lone "-" counts as a positional
        // argument.
        if (a.size() > 1 && a[0] == '-' && !allowed)
            return usage("unknown option '" + engine::Printable(a) + "'");
        if (a == "--allow-guess") {
            options.allowGuess = true;
            continue;
        }
        if (!takesValue) {
            options.positional.push_back(a);
            continue;
        }
        if (i + 1 >= args.size())
            return usage(a + " needs a value");
        // Steps past the value, so the loop does not see it as an argument of its own. When an
        // option is repeated, the last value stands.
        const std::string& value = args[++i];
        long n = 0;
        if (a == "--size") {
            // "12x8" splits at the first x into 12 and 8. "12x" leaves an empty height and "5x5x5"
            // leaves "5x5", and ParseCount refuses both.
            const auto x = value.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !ParseCount(value.substr(0, x), w) ||
                !ParseCount(value.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
                return usage("--size takes WxH, 1 to " + std::to_string(kMaxSide) + " each way, not '" +
                             engine::Printable(value) + "'");
            options.width = static_cast<int>(w);
            options.height = static_cast<int>(h);
        } else if (!ParseCount(value, n)) {
            return usage(a + " takes a whole number, not '" + engine::Printable(value) + "'");
        } else if (a == "--difficulty") {
            if (n < 1 || n > 5)
                return usage("--difficulty takes 1 to 5, not '" + engine::Printable(value) + "'");
            options.difficulty = static_cast<int>(n);
        } else if (a == "--seed") {
            options.seed = n;
            options.hasSeed = true;
        } else if (a == "--budget") {
            options.budget = n;
        } else {
            // What remains here is --max-flips, as the other options with a value are handled
            // above. A new one needs its own branch before this.
            options.maxFlips = n;
        }
    }
    // Handled apart from the other commands because its single positional argument is the file to
    // write, not a picture or folder to read.
    if (cmd == "endless") {
        if (options.positional.size() != 1)
            return usage("takes exactly one OUT.png");
        if (options.width == 0 || options.difficulty == 0 || !options.hasSeed)
            return usage("needs --size WxH, --difficulty D and --seed N");
        // The general check on --size lets sides from 1 through, as make accepts them. Endless
        // puzzles start at kMinSide, so 4x10 is refused here.
        if (options.width < puzzle::EndlessMaker::kMinSide || options.height < puzzle::EndlessMaker::kMinSide)
            return usage("--size takes 5 to 25 each way");
        return Endless(options.positional[0], options, out, err);
    }
    const std::size_t wanted = cmd == "make" ? 2 : 1;
    if (options.positional.size() != wanted) {
        return usage(cmd == "make"    ? "takes a PICTURE and an OUT.png"
                     : cmd == "check" ? "takes exactly one FOLDER"
                                      : "takes exactly one PICTURE");
    }
    if (cmd == "make" && options.width == 0)
        return usage("--size WxH is missing");
    const std::string& target = options.positional[0];
    if (cmd == "clues")
        return Clues(target, out, err);
    if (cmd == "solve")
        return Solve(target, options, out, err);
    if (cmd == "check")
        return Check(target, options, out, err);
    return Make(target, options.positional[1], options, out, err);
}

// Leaves the JSON object open: Clues closes it at once, while Solve adds its own fields first. A
// new caller has to print the closing brace too.
void PuzzleLab::PrintClues(const puzzle::PictureClues& clues, std::ostream& out) {
    out << "{\"width\": " << clues.width << ", \"height\": " << clues.height << ", \"rows\": ";
    PrintRuns(clues.rows, out);
    out << ", \"cols\": ";
    PrintRuns(clues.cols, out);
}

int PuzzleLab::Clues(const std::filesystem::path& picture, std::ostream& out, std::ostream& err) {
    auto tex = LoadPicture(picture, err);
    if (!tex)
        return kFileError;
    PrintClues(puzzle::PictureClues::FromTexture(*tex), out);
    out << "}\n";
    return kOk;
}

int PuzzleLab::Solve(const std::filesystem::path& picture, const Options& options, std::ostream& out,
                     std::ostream& err) {
    using Outcome = puzzle::NonogramSolver::Outcome;
    auto tex = LoadPicture(picture, err);
    if (!tex)
        return kFileError;
    // Tested before the clues are taken and the search begins. The clues command has no such limit
    // of its own beyond the one LoadPicture applies.
    if (tex->width() > kMaxSolveSide || tex->height() > kMaxSolveSide) {
        err << "puzzle-lab: " << engine::Printable(picture.string()) << ": a board of " << tex->width() << "x"
            << tex->height() << " is larger than the " << kMaxSolveSide << "x" << kMaxSolveSide
            << " solve takes\n";
        return kFileError;
    }
    const auto clues = puzzle::PictureClues::FromTexture(*tex);
    // A budget of 0 is passed on as given, and only a missing one is replaced. The value is kept
    // because the undecided message below names it.
    const long budget = options.budget >= 0
                            ? options.budget
                            : puzzle::NonogramSolver::DefaultConflictsFor(clues.width, clues.height);
    const auto result = puzzle::NonogramSolver::Solve(clues, budget);
    PrintClues(clues, out);
    // "unique" has three answers: both several solutions and none give false, while a search that
    // ran out gives null because nothing is known.
    out << ", \"result\": \"" << puzzle::NonogramSolver::OutcomeName(result.outcome) << "\", \"unique\": "
        << (result.outcome == Outcome::Unique      ? "true"
            : result.outcome == Outcome::Undecided ? "null"
                                                   : "false")
        << ", \"conflicts\": " << result.conflicts;
    // The solution fields are left out, not printed as empty, when the solver returned no grid.
    // With several solutions the first may differ from the picture, so matches_picture can be
    // false on a sound level picture.
    if (!result.solution.empty()) {
        out << ", \"matches_picture\": " << (result.solution == clues.cells ? "true" : "false")
            << ", \"solution\": ";
        PrintGrid(result.solution, clues.width, clues.height, out);
    }
    if (!result.other.empty()) {
        out << ", \"other_solution\": ";
        PrintGrid(result.other, clues.width, clues.height, out);
    }
    // Where a player would have to guess: the cells line reasoning leaves open, as '?'.
    const auto lines = puzzle::NonogramSolver::LineReasoning(clues);
    const bool open = OpenCells(lines) > 0;
    out << ", \"line_solvable\": " << (result.lineSolvable ? "true" : "false");
    // The difficulty is printed only for boards that line reasoning finishes, so a reader of the
    // JSON must expect these two fields to be absent.
    if (result.lineSolvable) {
        const auto d = puzzle::LevelDifficulty::Of(clues);
        out << ", \"difficulty\": " << d.mark << ", \"rounds\": " << d.rounds;
    }
    if (open) {
        out << ", \"after_line_reasoning\": [";
        // Top row first, as in PrintGrid, so that this grid can be laid beside the solution.
        for (int y = clues.height - 1; y >= 0; --y) {
            out << '"';
            for (int x = 0; x < clues.width; ++x) {
                auto cell = lines[x + static_cast<std::size_t>(y) * clues.width];
                out << (cell == puzzle::LineSolver::Filled  ? '#'
                        : cell == puzzle::LineSolver::Empty ? '.'
                                                            : '?');
            }
            out << '"' << (y ? ", " : "");
        }
        out << ']';
    }
    out << "}\n";
    // The JSON is finished before this point, so out holds a whole object even when the answer is
    // undecided.
    if (result.outcome == Outcome::Undecided) {
        err << "puzzle-lab: undecided: the search spent its budget of " << budget
            << " conflicts before settling whether the solution is unique\n";
        return kUndecided;
    }
    return result.outcome == Outcome::Unique ? kOk : kNo;
}

namespace {

bool IsPng(const std::filesystem::path& p) {
    // Compares in lower case, so "A.PNG" counts. The lambda takes unsigned char because
    // std::tolower is undefined for negative values, which a plain char can hold for bytes above
    // 127. A file named just ".png" has no extension and does not count.
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}

// The .png files directly in folder, by name byte by byte, and its subfolders the same way.
void ListFolder(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files,
                std::vector<std::filesystem::path>& folders) {
    std::error_code ec;
    // The error_code forms report file system errors without throwing. An error ends the loop, and
    // what was gathered up to then is still sorted.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        // Links are passed over, so one that points back to a folder above cannot make Check go
        // round in circles.
        if (it->is_symlink(fec))
            continue;
        // The name alone is not enough: a folder called "old.png" fails the regular-file test and
        // is then taken as a folder.
        if (IsPng(it->path()) && it->is_regular_file(fec))
            files.push_back(it->path());
        else if (it->is_directory(fec))
            folders.push_back(it->path());
    }
    const auto byName = [](const auto& a, const auto& b) {
        // Byte order does not depend on the locale, so the report lists levels in the same order
        // everywhere. It is not numeric: "10.png" comes before "2.png".
        return a.filename().string() < b.filename().string();
    };
    std::sort(files.begin(), files.end(), byName);
    std::sort(folders.begin(), folders.end(), byName);
}

}  // namespace

int PuzzleLab::Check(const std::filesystem::path& folder, const Options& options, std::ostream& out,
                     std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        err << "puzzle-lab: " << engine::Printable(folder.string()) << " is not a folder\n";
        return kFileError;
    }
    int levels = 0, failing = 0, undecided = 0, guessing = 0;
    // A folder and the folders below it (level packs), depth first; a folder with a levels.json has
    // every level's difficulty there, and the mark must be the one the solver measures.
    std::vector<std::filesystem::path> pending{folder};
    while (!pending.empty()) {
        const std::filesystem::path dir = pending.back();
        pending.pop_back();
        std::vector<std::filesystem::path> files, folders;
        ListFolder(dir, files, folders);
        // Pushed in reverse because the last one pushed is taken first. With subfolders a and b, b
        // goes in before a, so a and all below it are checked before b.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            pending.push_back(*it);
        std::string listError;
        // Empty both when there is no list and when it cannot be read. The second case counts as
        // one failure, and the folder's levels are then judged without comparing difficulties.
        std::optional<std::vector<puzzle::LevelList::Entry>> list;
        std::error_code lec;
        if (std::filesystem::exists(dir / puzzle::LevelList::kFileName, lec)) {
            list = puzzle::LevelList::Read(dir, listError);
            if (!list) {
                err << "FAIL " << engine::Printable(listError, 1000) << "\n";
                ++failing;
            }
        }
        // The path below the starting folder, such as "pack/easy/", so that files of the same name
        // in different folders can be told apart in the report. It is empty for the starting
        // folder itself.
        const std::string prefix = dir == folder ? "" : std::filesystem::relative(dir, folder).string() + "/";
        for (const auto& file : files) {
            ++levels;
            const std::string name = engine::Printable(prefix + file.filename().string());
            auto tex = engine::Texture2D::LoadPNGFile(file, PuzzleLab::kMaxPictureSide);
            Verdict v;
            if (tex)
                v = Judge(*tex, options.budget, options.allowGuess);
            else
                v.problem = "does not decode as a PNG picture";
            // An empty problem also means that the picture loaded, so tex can be used inside. A
            // level that already failed or is undecided keeps its first reason.
            if (v.problem.empty() && list) {
                const auto* entry = puzzle::LevelList::Find(*list, file.filename().string());
                const auto measured = puzzle::LevelDifficulty::Of(puzzle::PictureClues::FromTexture(*tex));
                // A measured mark of 0 is not compared, so whatever difficulty the list gives is
                // accepted for it. For other marks a match puts the difficulty before the existing
                // note, as in " difficulty 3".
                if (!entry)
                    v.problem = std::string("not listed in ") + puzzle::LevelList::kFileName;
                else if (measured.mark != 0 && entry->difficulty != measured.mark)
                    v.problem = std::string(puzzle::LevelList::kFileName) + " gives difficulty " +
                                std::to_string(entry->difficulty) + ", the solver measures " +
                                std::to_string(measured.mark);
                else if (measured.mark != 0)
                    v.note = " difficulty " + std::to_string(measured.mark) + v.note;
            }
            // Has to come before the test for a problem, because an undecided level carries one as
            // well.
            if (v.undecided) {
                err << "UNDECIDED " << name << ": " << v.problem << "\n";
                ++undecided;
            } else if (!v.problem.empty()) {
                err << "FAIL " << name << ": " << v.problem << "\n";
                ++failing;
            } else {
                out << "ok   " << name << " " << tex->width() << "x" << tex->height() << v.note << "\n";
                // The comparison adds 1 or 0. Only levels that passed are counted, so this is a
                // part of the ok lines and not of the failures.
                guessing += v.note.find("needs a guess") != std::string::npos;
            }
        }
        if (list) {
            // The opposite check to the one above: there a file must be in the list, here an entry
            // must have its file. These failures belong to no level, so the summary can show more
            // failing than levels.
            for (const auto& entry : *list) {
                const bool present = std::any_of(files.begin(), files.end(), [&](const auto& f) {
                    return f.filename().string() == entry.file;
                });
                if (!present) {
                    err << "FAIL " << engine::Printable(prefix + puzzle::LevelList::kFileName) << ": lists "
                        << engine::Printable(entry.file) << ", which is not in the folder\n";
                    ++failing;
                }
            }
        }
    }
    out << levels << " levels, " << failing << " failing";
    if (undecided)
        out << ", " << undecided << " undecided";
    if (guessing)
        out << ", " << guessing << " admitted needing a guess";
    out << "\n";
    // A tree without levels does not pass, so a mistyped folder name that happens to exist is
    // noticed.
    if (levels == 0) {
        err << "puzzle-lab: no .png level in " << engine::Printable(folder.string()) << "\n";
        return kNo;
    }
    // A failure outranks an undecided level: with one of each the status is kNo, as more budget
    // would not make the check pass.
    return failing ? kNo : undecided ? kUndecided : kOk;
}

bool PuzzleLab::WriteLevel(const std::filesystem::path& level, int width, int height,
                           const std::vector<std::uint8_t>& cells, std::ostream& err) {
    // Nonzero cells become opaque black and the others opaque white, the two colours Judge
    // accepts. cells must hold width * height values in the bottom-up order that PictureClues
    // gives, as y goes to the texture unchanged.
    engine::Texture2D tex(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            tex.SetPixel32(x, y,
                           cells[x + static_cast<std::size_t>(y) * width]
                               ? engine::Color32{0, 0, 0, 255}
                               : engine::Color32{255, 255, 255, 255});
    std::string error;
    if (!engine::AtomicFile::Write(level.string(), tex.EncodeToPNG(), &error)) {
        err << "puzzle-lab: cannot write " << engine::Printable(level.string()) << ": "
            << engine::Printable(error, 1000) << "\n";
        return false;
    }
    return true;
}

int PuzzleLab::Endless(const std::filesystem::path& level, const Options& options, std::ostream& out,
                       std::ostream& err) {
    // The cast keeps the seed's value, since ParseCount accepts no negative number. The difficulty
    // reached may differ from the one asked for, which is why the message below prints both.
    const auto made = puzzle::EndlessMaker::Make(options.width, options.height, options.difficulty,
                                                 static_cast<std::uint64_t>(options.seed));
    if (!WriteLevel(level, made.width, made.height, made.cells, err))
        return kFileError;
    out << "made " << level.string() << ": a " << made.width << "x" << made.height << " endless puzzle, seed "
        << options.seed << ", difficulty " << made.difficulty << " (asked " << options.difficulty << ")\n";
    return kOk;
}

int PuzzleLab::Make(const std::filesystem::path& picture, const std::filesystem::path& level,
                    const Options& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto pixels = PictureFile::Read(picture, error);
    if (!pixels) {
        err << "puzzle-lab: cannot read " << engine::Printable(picture.string())
            << " as a picture: " << engine::Printable(error, 1000) << "\n";
        return kFileError;
    }
    const int cells = options.width * options.height;
    // A tenth of the cells, rounded down, but at least 2: a 10x10 level may change 10 cells, while
    // a 5x3 one would get 1 and is raised to 2.
    const long maxFlips = options.maxFlips >= 0 ? options.maxFlips : std::max(2, cells / 10);
    // Cut to the number of cells before narrowing to int, so a value such as 999999999999 still
    // fits. No more cells than that could be flipped anyway.
    const auto made = puzzle::LevelMaker::Make(*pixels, options.width, options.height,
                                               static_cast<int>(std::min<long>(maxFlips, cells)));
    // Tested before made so that a picture of one shade gets its own message: raising --max-flips,
    // which the next message suggests, is no answer to it.
    if (made.blank) {
        err << "puzzle-lab: no level in " << engine::Printable(picture.string()) << " at " << options.width
            << "x" << options.height << ": every cell comes out the same shade\n";
        return kNo;
    }
    if (!made.made) {
        err << "puzzle-lab: no level near " << engine::Printable(picture.string()) << " at " << options.width
            << "x" << options.height << " within " << maxFlips
            << " flipped cells: line reasoning still leaves " << made.open
            << " cells open (try another size or --max-flips)\n";
        return kNo;
    }
    // Nothing is written until a level has been found, so the refusals above leave an existing
    // OUT.png as it was.
    if (!WriteLevel(level, options.width, options.height, made.cells, err))
        return kFileError;
    out << "made " << level.string() << ": a " << options.width << "x" << options.height << " level from "
        << picture.string() << ", " << made.flipped << " of " << cells
        << " cells flipped from the picture so that line reasoning alone solves it\n";
    return kOk;
}
