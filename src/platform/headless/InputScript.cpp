/*
 * Turns the text of an input script into a list of timed events, or into one message naming the
 * first bad line. Load reads the file's bytes up to a limit and hands them to Parse, which goes
 * line by line: strip the comment, split into words, check the time, look up the event and check
 * its arguments by kind. The last time and the set of fingers down are carried from line to line,
 * so errors of order are caught before the run. An event joins the script only after its whole
 * line has passed.
 */
#include "platform/headless/InputScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "engine/DecimalText.h"
#include "engine/Printable.h"

#include "platform/headless/KeyNames.h"

namespace platform {

namespace {

using Kind = ScriptEvent::Kind;

struct Command {
    const char* name;
    Kind kind;
};

// Parse matches these names exactly and case counts, so 'Down' is unknown. A new event needs an
// entry here, a word in kCommandList for the messages and a case in Parse's switch.
constexpr Command kCommands[] = {
    {"down", Kind::PointerDown},     {"move", Kind::PointerMove},
    {"up", Kind::PointerUp},         {"wheel", Kind::Wheel},
    {"touch-down", Kind::TouchDown}, {"touch-move", Kind::TouchMove},
    {"touch-up", Kind::TouchUp},     {"key", Kind::Key},
    {"key-down", Kind::KeyDown},     {"key-up", Kind::KeyUp},
    {"click", Kind::Click},          {"quit", Kind::Quit},
};

constexpr const char* kCommandList =
    "down, move, up, wheel, touch-down, touch-move, touch-up, key, key-down, key-up, click, quit";

// Whitespace of any length separates words, and a carriage return counts as whitespace, so files
// with CRLF line ends parse the same.
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i > start)
            out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// A finite decimal number taking the whole token.
bool ParseNumber(const std::string& s, double& out) {
    std::string_view text = s;
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    if (!engine::ParseDecimal(text, value) || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// The same, for a value kept as a 32-bit float (a position, wheel notches).
bool ParseFloat(const std::string& s, float& out) {
    double d = 0.0;
    // A double beyond the float range is refused here, because converting it to float would be
    // undefined: 1e39 fails, 1e38 passes.
    if (!ParseNumber(s, d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(d);
    return true;
}

// Takes the whole word as a non-negative int: '2x' fails on the end pointer, '-1' on the sign
// check and a number too large for int on the error code.
bool ParseFinger(const std::string& s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && out >= 0;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName,
                                              std::string& error) {
    if (text.size() > kLargestScript) {
        error = engine::Printable(fileName) + ": the script is larger than " +
                std::to_string(kLargestScript / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    // Some editors start a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    InputScript script;
    std::set<int> fingersDown;
    double lastTime = 0.0;
    int lineNo = 0;
    std::size_t pos = 0;
    // `pos <= text.size()` lets a text that ends in a newline yield one last empty line, and an
    // empty text a single one; the break at end == text.size() then leaves the loop, so an empty
    // file gives an empty script and no error.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // A '#' cuts the line wherever it stands, so '2.00 quit # done' leaves two words.
        if (std::size_t hash = raw.find('#'); hash != std::string_view::npos)
            raw = raw.substr(0, hash);
        std::vector<std::string> tok = Split(raw);
        if (tok.empty()) {
            if (end == text.size())
                break;
            continue;
        }
        // Returns nullopt so that `return fail(...)` both sets the message and ends Parse; the
        // events gathered so far are dropped.
        auto fail = [&](const std::string& what) {
            error = engine::Printable(fileName) + ":" + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };

        ScriptEvent e;
        e.line = lineNo;
        const std::string shownTime = engine::Printable(tok[0]);
        if (!ParseNumber(tok[0], e.time) || e.time < 0.0)
            return fail("expected a time in seconds (like 0.5) before the event, got '" + shownTime + "'");
        if (e.time > kLongestTime)
            return fail("time " + shownTime + " is past the longest run a script may drive (" +
                        std::to_string(static_cast<int>(kLongestTime)) + " s, a day)");
        // Equal times are allowed and keep their file order. ScriptPlayer relies on the list being
        // sorted, since it stops at the first event still to come.
        if (e.time < lastTime)
            return fail("time " + shownTime + " is earlier than the line before; times never go back");
        lastTime = e.time;
        if (tok.size() < 2)
            return fail("missing event after the time (one of " + std::string(kCommandList) + ")");

        const Command* cmd = nullptr;
        for (const Command& c : kCommands)
            if (tok[1] == c.name)
                cmd = &c;
        if (!cmd)
            return fail("unknown event '" + engine::Printable(tok[1]) + "' (expected one of " + kCommandList +
                        ")");
        e.kind = cmd->kind;
        const std::vector<std::string> args(tok.begin() + 2, tok.end());
        const std::string name = cmd->name;

        auto point = [&](std::size_t at) -> bool {
            return ParseFloat(args[at], e.x) && ParseFloat(args[at + 1], e.y);
        };

        switch (e.kind) {
            case Kind::PointerDown:
            case Kind::PointerUp:
                // An optional third word names the mouse button: left (the default), right, middle.
                if (args.size() == 3 && point(0)) {
                    const std::string& b = args[2];
                    e.button = b == "left" ? 0 : b == "right" ? 1 : b == "middle" ? 2 : -1;
                    if (e.button < 0)
                        return fail("'" + name + "' takes left, right or middle after X Y, got '" +
                                    engine::Printable(b) + "'");
                    break;
                }
                // With three words this is reached only when a coordinate is bad, and the size
                // check below then fails, so 'down 1 x left' gets the message about X Y.
                [[fallthrough]];
            case Kind::PointerMove:
                if (args.size() != 2 || !point(0))
                    return fail("'" + name + "' takes the pixel position X Y (like '" + name + " 270 480')");
                break;
            case Kind::Wheel:
                if (args.size() != 1 || !ParseFloat(args[0], e.steps))
                    return fail("'wheel' takes the number of notches (like 'wheel 1' or 'wheel -1')");
                break;
            case Kind::TouchDown:
            case Kind::TouchMove:
            case Kind::TouchUp: {
                if (args.size() != 3 || !ParseFinger(args[0], e.finger) || !point(1))
                    return fail("'" + name + "' takes a finger id and the pixel position: ID X Y (like '" +
                                name + " 0 270 480')");
                // The set makes each finger id go down, move and up in turn: a second touch-down
                // of 0 without a touch-up fails, and after the touch-up the id may be used again.
                const bool down = fingersDown.count(e.finger) != 0;
                if (e.kind == Kind::TouchDown && down)
                    return fail("finger " + std::to_string(e.finger) + " is already down");
                if (e.kind != Kind::TouchDown && !down)
                    return fail("finger " + std::to_string(e.finger) + " is not down (no touch-down before)");
                if (e.kind == Kind::TouchDown)
                    fingersDown.insert(e.finger);
                if (e.kind == Kind::TouchUp)
                    fingersDown.erase(e.finger);
                break;
            }
            case Kind::Key:
            case Kind::KeyDown:
            case Kind::KeyUp: {
                if (args.empty())
                    return fail("'" + name + "' takes a key name (like 'escape', 'space', 'a')");
                std::string key;
                // Key names may hold spaces, so the words are joined with one space between them:
                // 'Left   Shift' becomes 'left shift' before the lookup.
                for (const std::string& a : args)
                    key += (key.empty() ? "" : " ") + a;
                for (char& c : key)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (!KeyNames::Known(key))
                    return fail("unknown key name '" + engine::Printable(key) +
                                "' (like 'escape', 'space', 'return', 'a', 'left shift')");
                e.key = key;
                break;
            }
            case Kind::Click:
                if (args.empty())
                    return fail(
                        "'click' takes the path of an element as the scene dump names it (like "
                        "'click Canvas/Footer/Next')");
                // Whether the element exists is not checked here, as that depends on the scenes
                // loaded at the time; ScriptPlayer finds out when it plays the click.
                for (const std::string& a : args)
                    e.path += (e.path.empty() ? "" : " ") + a;
                break;
            case Kind::Quit:
                if (!args.empty())
                    return fail("'quit' takes nothing after it");
                break;
        }
        script.events_.push_back(std::move(e));
        if (end == text.size())
            break;
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // Opening a directory as a stream can succeed on some systems, so directories are ruled out
    // separately; the error_code overload keeps that check from throwing.
    if (!in || std::filesystem::is_directory(path, ec)) {
        error = engine::Printable(path) + ": cannot read the script file";
        return std::nullopt;
    }
    // One byte past the limit is enough for Parse to refuse the file; /dev/zero reads no further.
    std::string text(kLargestScript + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case, so only
    // badbit counts as an error; gcount then cuts the text to what was read.
    if (in.bad()) {
        error = engine::Printable(path) + ": cannot read the script file";
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return Parse(text, path, error);
}

}  // namespace platform
