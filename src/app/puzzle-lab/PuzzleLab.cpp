#include "PuzzleLab.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "engine/Printable.h"
#include "engine/Texture2D.h"
#include "puzzle/NonogramSolver.h"
#include "puzzle/PictureClues.h"

namespace {

constexpr const char* kUsage =
    "usage: puzzle-lab clues PICTURE | solve PICTURE | check FOLDER | --help\n"
    "\n"
    "  clues PICTURE  print the row and column clues of a PNG level picture as JSON: rows from the\n"
    "                 bottom row up with runs from left to right, columns from the left with runs\n"
    "                 from the bottom up\n"
    "  solve PICTURE  solve the picture's clues without looking at the picture; prints JSON and exits\n"
    "                 0 when the solution is unique, 1 otherwise\n"
    "  check FOLDER   check every .png level in FOLDER: only opaque black and opaque white pixels, a\n"
    "                 size of 1 to 25 cells each way, exactly one solution; exits 1 naming every\n"
    "                 failing file\n"
    "\n"
    "Exit codes: 0 success, 1 failed solve or check or unreadable picture, 2 bad usage.\n";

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
    for (int y = h - 1; y >= 0; --y) {
        out << '"';
        for (int x = 0; x < w; ++x)
            out << (cells[x + static_cast<std::size_t>(y) * w] ? '#' : '.');
        out << '"' << (y ? ", " : "");
    }
    out << ']';
}

std::shared_ptr<engine::Texture2D> LoadPicture(const std::filesystem::path& path, std::ostream& err) {
    auto tex = engine::Texture2D::LoadPNGFile(path, PuzzleLab::kMaxPictureSide);
    if (!tex)
        err << "puzzle-lab: cannot read " << engine::Printable(path.string()) << " as a PNG picture\n";
    return tex;
}

// Why a level picture cannot ship, or empty when it is a fair level.
std::string LevelProblem(const engine::Texture2D& tex) {
    std::ostringstream why;
    if (tex.width() > PuzzleLab::kMaxSide || tex.height() > PuzzleLab::kMaxSide) {
        why << "size " << tex.width() << "x" << tex.height() << " is larger than " << PuzzleLab::kMaxSide
            << "x" << PuzzleLab::kMaxSide;
        return why.str();
    }
    const engine::Color32 black{0, 0, 0, 255}, white{255, 255, 255, 255};
    for (int y = 0; y < tex.height(); ++y) {
        for (int x = 0; x < tex.width(); ++x) {
            engine::Color32 c = tex.GetPixel32(x, y);
            if (c != black && c != white) {
                why << "pixel (" << x << ", " << y << ") from the bottom left is (" << int(c.r) << ", "
                    << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
                    << "), neither opaque black nor opaque white";
                return why.str();
            }
        }
    }
    const auto clues = puzzle::PictureClues::FromTexture(tex);
    const auto result = puzzle::NonogramSolver::Solve(clues);
    switch (result.outcome) {
        case puzzle::NonogramSolver::Outcome::Unique:
            if (result.solution != clues.cells)
                return "its clues solve to a different picture";
            return {};
        case puzzle::NonogramSolver::Outcome::Multiple: {
            why << "ambiguous: its clues have more than one solution, e.g. differing at";
            int shown = 0;
            for (int y = 0; y < clues.height && shown < 6; ++y)
                for (int x = 0; x < clues.width && shown < 6; ++x)
                    if (result.solution[x + y * clues.width] != result.other[x + y * clues.width]) {
                        why << " (" << x << ", " << y << ")";
                        ++shown;
                    }
            return why.str();
        }
        case puzzle::NonogramSolver::Outcome::NoSolution:
            return "its clues have no solution";
        case puzzle::NonogramSolver::Outcome::GaveUp:
            return "the solver gave up before deciding whether the solution is unique";
    }
    return "unknown";
}

}  // namespace

int PuzzleLab::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << kUsage;
        return 0;
    }
    if (args.empty()) {
        err << "puzzle-lab: missing command (try puzzle-lab --help)\n";
        return 2;
    }
    const std::string& cmd = args[0];
    if (cmd != "clues" && cmd != "solve" && cmd != "check") {
        err << "puzzle-lab: unknown command '" << engine::Printable(cmd) << "' (try puzzle-lab --help)\n";
        return 2;
    }
    if (args.size() != 2) {
        err << "puzzle-lab: " << cmd << " takes exactly one " << (cmd == "check" ? "FOLDER" : "PICTURE")
            << " (try puzzle-lab --help)\n";
        return 2;
    }
    if (cmd == "clues")
        return Clues(args[1], out, err);
    if (cmd == "solve")
        return Solve(args[1], out, err);
    return Check(args[1], out, err);
}

void PuzzleLab::PrintClues(const puzzle::PictureClues& clues, std::ostream& out) {
    out << "{\"width\": " << clues.width << ", \"height\": " << clues.height << ", \"rows\": ";
    PrintRuns(clues.rows, out);
    out << ", \"cols\": ";
    PrintRuns(clues.cols, out);
}

int PuzzleLab::Clues(const std::filesystem::path& picture, std::ostream& out, std::ostream& err) {
    auto tex = LoadPicture(picture, err);
    if (!tex)
        return 1;
    PrintClues(puzzle::PictureClues::FromTexture(*tex), out);
    out << "}\n";
    return 0;
}

int PuzzleLab::Solve(const std::filesystem::path& picture, std::ostream& out, std::ostream& err) {
    auto tex = LoadPicture(picture, err);
    if (!tex)
        return 1;
    const auto clues = puzzle::PictureClues::FromTexture(*tex);
    const auto result = puzzle::NonogramSolver::Solve(clues);
    const bool unique = result.outcome == puzzle::NonogramSolver::Outcome::Unique;
    PrintClues(clues, out);
    out << ", \"result\": \"" << puzzle::NonogramSolver::OutcomeName(result.outcome) << "\""
        << ", \"unique\": " << (unique ? "true" : "false") << ", \"nodes\": " << result.nodes;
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
    bool open = false;
    for (auto cell : lines)
        open = open || cell == puzzle::LineSolver::Unknown;
    out << ", \"line_solvable\": " << (!lines.empty() && !open ? "true" : "false");
    if (open) {
        out << ", \"after_line_reasoning\": [";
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
    return unique ? 0 : 1;
}

int PuzzleLab::Check(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        err << "puzzle-lab: " << engine::Printable(folder.string()) << " is not a folder\n";
        return 1;
    }
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        std::error_code fec;
        if (ext == ".png" && it->is_regular_file(fec))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });

    int failing = 0;
    for (const auto& file : files) {
        const std::string name = engine::Printable(file.filename().string());
        auto tex = engine::Texture2D::LoadPNGFile(file, PuzzleLab::kMaxPictureSide);
        std::string problem = tex ? LevelProblem(*tex) : "does not decode as a PNG picture";
        if (!problem.empty()) {
            err << "FAIL " << name << ": " << problem << "\n";
            ++failing;
        } else {
            const auto lines = puzzle::NonogramSolver::LineReasoning(puzzle::PictureClues::FromTexture(*tex));
            const bool guess = std::count(lines.begin(), lines.end(), puzzle::LineSolver::Unknown) > 0;
            out << "ok   " << name << " " << tex->width() << "x" << tex->height()
                << (guess ? " (unique, but needs a guess beyond line reasoning)" : "") << "\n";
        }
    }
    out << files.size() << " levels, " << failing << " failing\n";
    if (files.empty()) {
        err << "puzzle-lab: no .png level in " << engine::Printable(folder.string()) << "\n";
        return 1;
    }
    return failing ? 1 : 0;
}
