/*
 * Turns a board's marks, its undo history and the seconds played into JSON text and back, and
 * keeps that text in one file per level. Save passes Encode's text to AtomicFile; Load reads the
 * bytes and hands them to Decode. The board given to Load or Decode must already hold the progress
 * picture's filled cells, because the file is checked against them. Decode builds its result in a
 * copy and assigns it to the caller's board only after the last check, so a refused file changes
 * nothing.
 */
#include "puzzle/BoardMarksFile.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"

namespace puzzle {

namespace {

// Decode takes exactly this number, so raising it makes every file written before be refused.
constexpr int kFormat = 1;
constexpr const char* kKind = "turnery-puzzle-marks";

// The inverse of CharMark: the two must change together, or files stop reading back as they were
// written.
char MarkChar(TypeCheck t) {
    return t == TypeCheck::Yes ? '#' : t == TypeCheck::Question ? 'x' : '.';
}

bool CharMark(char c, TypeCheck& t) {
    switch (c) {
        case '#':
            t = TypeCheck::Yes;
            return true;
        case 'x':
            t = TypeCheck::Question;
            return true;
        case '.':
            t = TypeCheck::None;
            return true;
        default:
            return false;
    }
}

// Takes only whole JSON numbers within [lo, hi]; 3.0, "3" and true are refused, and `out` is then
// left alone. The range is tested on the wide value, before the cast to int could cut it.
bool Int(const nlohmann::json& v, int lo, int hi, int& out) {
    if (!v.is_number_integer())
        return false;
    const long long n = v.get<long long>();
    if (n < lo || n > hi)
        return false;
    out = static_cast<int>(n);
    return true;
}

// Whether the JSON text nests no deeper than `limit` (a marks file nests three deep), so a file of
// brackets costs nothing to refuse.
bool ShallowJson(std::string_view text, int limit) {
    // Brackets inside strings do not count, so quotes and escapes are followed too.
    // {"steps":[[1,2]]} reaches depth 3.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::string BoardMarksFile::GetFileName(int lvl) {
    return engine::Application::persistentDataPath() + "/GAME_" + std::to_string(lvl) + ".marks";
}

std::string BoardMarksFile::Encode(const BoardModel& board, const Extra& extra) {
    nlohmann::json doc;
    doc["kind"] = kKind;
    doc["format"] = kFormat;
    doc["width"] = board.width();
    doc["height"] = board.height();
    // Top row first, as the picture is seen: '#' filled, 'x' crossed, '.' empty.
    nlohmann::json rows = nlohmann::json::array();
    for (int y = board.height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < board.width(); ++x)
            row += MarkChar(board.At(x, y));
        rows.push_back(row);
    }
    // Row 0 here is y = height - 1; Decode turns the rows back with the same rule.
    doc["marks"] = rows;
    // Each step as a flat list of changes: x, y (from the bottom), the mark before, the mark after.
    nlohmann::json steps = nlohmann::json::array();
    for (const BoardModel::Step& step : board.steps()) {
        nlohmann::json flat = nlohmann::json::array();
        for (const BoardModel::Change& c : step) {
            flat.push_back(c.cell.x);
            flat.push_back(c.cell.y);
            // Marks go out as the enum's own numbers, so renumbering TypeCheck would change the
            // meaning of files already written.
            flat.push_back(static_cast<int>(c.before));
            flat.push_back(static_cast<int>(c.after));
        }
        steps.push_back(flat);
    }
    doc["steps"] = steps;
    // How many of the steps are applied; Decode gives it to SetHistory, which treats the steps
    // after it as ones that can be redone.
    doc["done"] = board.undoCount();
    // JSON has no NaN or infinity, so those and negative times are stored as 0.
    doc["seconds"] = std::isfinite(extra.seconds) && extra.seconds > 0.0 ? extra.seconds : 0.0;
    return doc.dump();
}

// The size and nesting checks come before the parse, so oversized or deeply nested text is refused
// without building a document.
bool BoardMarksFile::Decode(std::string_view text, BoardModel& board, Extra& extra, std::string& why) {
    if (text.size() > kMaxBytes) {
        why = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    if (!ShallowJson(text, 4)) {
        why = "nested too deep";
        return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    int format = 0;
    const auto kind = doc.find("kind");
    const auto fmt = doc.find("format");
    if (kind == doc.end() || *kind != kKind || fmt == doc.end() || !Int(*fmt, 0, 1000, format) ||
        format != kFormat) {
        why = "not a marks file of this game's format";
        return false;
    }
    int w = 0, h = 0;
    // The document is const, and reading a missing key of a const object with [] is undefined, so
    // contains() has to come first.
    if (!doc.contains("width") || !doc.contains("height") || !Int(doc["width"], 0, 1 << 16, w) ||
        !Int(doc["height"], 0, 1 << 16, h)) {
        why = "no size";
        return false;
    }
    // From here on w and h are the board's own, which keeps the cell indexes below within the
    // grid.
    if (w != board.width() || h != board.height()) {
        why = "for a " + std::to_string(w) + "x" + std::to_string(h) + " board, not " +
              std::to_string(board.width()) + "x" + std::to_string(board.height());
        return false;
    }
    const auto rows = doc.find("marks");
    if (rows == doc.end() || !rows->is_array() || static_cast<int>(rows->size()) != h) {
        why = "no marks for every row";
        return false;
    }
    // All changes go to this copy, while `board` stays as the reference for the filled cells.
    BoardModel next = board;
    for (int r = 0; r < h; ++r) {
        const nlohmann::json& row = (*rows)[static_cast<std::size_t>(r)];
        if (!row.is_string() || static_cast<int>(row.get_ref<const std::string&>().size()) != w) {
            why = "row " + std::to_string(r + 1) + " of the marks is not " + std::to_string(w) + " cells";
            return false;
        }
        const std::string& s = row.get_ref<const std::string&>();
        for (int x = 0; x < w; ++x) {
            TypeCheck t = TypeCheck::None;
            if (!CharMark(s[static_cast<std::size_t>(x)], t)) {
                why = "an unknown mark in row " + std::to_string(r + 1);
                return false;
            }
            // With h = 5, file row 0 is y = 4 and file row 4 is y = 0.
            const int y = h - 1 - r;
            // Checked both ways: a fill the picture lacks and a picture fill the file lacks each
            // refuse the whole file. Crosses and empty cells both count as not filled.
            if ((t == TypeCheck::Yes) != (board.At(x, y) == TypeCheck::Yes)) {
                why = "its filled cells are not the progress picture's";
                return false;
            }
            // Set records no step. Every mark must be in place before SetHistory below, which
            // replays the steps against them.
            next.Set({x, y}, t);
        }
    }
    std::vector<BoardModel::Step> steps;
    const auto list = doc.find("steps");
    // A file without steps is still taken, with an empty history.
    if (list != doc.end()) {
        if (!list->is_array() || list->size() > BoardModel::kMaxSteps) {
            why = "a damaged history";
            return false;
        }
        for (const nlohmann::json& flat : *list) {
            // Four numbers make one change, so any other length would read past the end in the
            // loop below.
            if (!flat.is_array() || flat.size() % 4 != 0) {
                why = "a damaged history";
                return false;
            }
            BoardModel::Step step;
            for (std::size_t i = 0; i < flat.size(); i += 4) {
                int x = 0, y = 0, before = 0, after = 0;
                if (!Int(flat[i], 0, w - 1, x) || !Int(flat[i + 1], 0, h - 1, y) ||
                    !Int(flat[i + 2], 0, 2, before) || !Int(flat[i + 3], 0, 2, after)) {
                    why = "a damaged history";
                    return false;
                }
                step.push_back({{x, y}, static_cast<TypeCheck>(before), static_cast<TypeCheck>(after)});
            }
            steps.push_back(std::move(step));
        }
    }
    // Without "done" the count stays 0, so all steps are taken as undone and must replay forward
    // from the marks.
    int done = 0;
    if (doc.contains("done") && !Int(doc["done"], 0, static_cast<int>(steps.size()), done)) {
        why = "a damaged history";
        return false;
    }
    if (!next.SetHistory(std::move(steps), static_cast<std::size_t>(done))) {
        why = "a history that does not lead to its marks";
        return false;
    }
    double seconds = 0.0;
    // A missing or unusable time falls back to 0 and does not cost the player the marks and
    // history.
    if (const auto s = doc.find("seconds"); s != doc.end() && s->is_number()) {
        seconds = s->get<double>();
        if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 1.0e9)
            seconds = 0.0;
    }
    board = std::move(next);
    extra.seconds = seconds;
    return true;
}

bool BoardMarksFile::Load(int lvl, BoardModel& board, Extra& extra) {
    try {
        const std::string path = GetFileName(lvl);
        std::error_code ec;
        // symlink_status does not follow links, so a link to a missing target goes on to Read and
        // is not logged as a missing file.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
            engine::Debug::Log("Marks - no " + path + "; crosses and history start empty");
            return false;
        }
        std::string error;
        auto bytes = engine::AtomicFile::Read(path, &error, kMaxBytes);
        if (!bytes) {
            engine::Debug::LogError("Marks - " + error + "; crosses and history start empty");
            return false;
        }
        std::string why;
        // The view borrows from `bytes`, which outlives the call.
        if (!Decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), board,
                    extra, why)) {
            engine::Debug::LogError("Marks - " + path + " is ignored: " + why +
                                    "; the filled cells of the progress picture are kept");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Marks - exception: ") + e.what());
        return false;
    }
}

bool BoardMarksFile::Save(int lvl, const BoardModel& board, const Extra& extra) {
    try {
        // With no data folder the name would become "/GAME_3.marks" at the root of the disk, so
        // nothing is written and nothing is logged.
        if (engine::Application::persistentDataPath().empty())
            return false;
        std::string error;
        if (!engine::AtomicFile::Write(GetFileName(lvl), Encode(board, extra), &error)) {
            engine::Debug::LogError("Marks - " + error +
                                    "; the crosses and history on disk are the earlier ones");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Marks - exception: ") + e.what());
        return false;
    }
}

}  // namespace puzzle
