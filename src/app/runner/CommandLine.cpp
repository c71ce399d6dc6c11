/*
 * Turns a program's arguments into RunnerOptions and builds the --help text. One table of built-in
 * options serves both: Parse looks names up in it and learns there whether a value follows, and
 * Usage prints it. The game's own options are looked up second and store their values through
 * their handlers. Parsing stops at the first bad argument, and options stored before it stay in
 * `out`, so `out` is meant for use only when the outcome is Run.
 */
#include "app/runner/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/DecimalText.h"
#include "engine/Printable.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/KeyNames.h"

namespace runner {

namespace {

struct Builtin {
    const char* name;
    const char* valueName;  // null: a switch
    const char* help;
};

// Being listed here only makes a name known and sets whether it takes a value. Storing the value
// is done by the chain of name comparisons in Parse, so a new entry needs a branch there too, or
// it is accepted and has no effect.
constexpr Builtin kBuiltins[] = {
    {"--headless", nullptr, "no window and no sound: fixed 1/60 s frames as fast as the computer goes"},
    {"--script", "FILE", "play the timed input events of FILE (format in README.md)"},
    {"--frames", "N", "stop after N frames"},
    {"--seconds", "S", "stop after S seconds of game time"},
    {"--data-dir", "DIR", "keep preferences, progress and log.txt in DIR instead of the user's data folder"},
    {"--dump-at", "T:FILE", "write the live scenes and preferences as JSON to FILE at time T (repeatable)"},
    {"--dump", "FILE", "write the same JSON to FILE after the last frame"},
    {"--screenshot-at", "T:FILE", "save the frame drawn at time T as a PNG (needs the window; repeatable)"},
    {"--screenshot", "FILE", "save the last frame drawn as a PNG when the run ends (needs the window)"},
    {"--quit-key", "KEY", "end the run after the frame in which KEY is pressed (a script's key name)"},
    {"--print-frames", nullptr, "print 'frame N' on standard output after every frame (for window drivers)"},
    {"--size", "WxH", "window size (default 540x960)"},
    {"--fixed-step", nullptr, "with a window: 1/60 s per frame instead of the real clock"},
    {"--help", nullptr, "show this and exit"},
};

bool ParseDouble(const std::string& s, double& out) {
    double value = 0.0;
    // "inf" and "nan" are refused whatever ParseDecimal makes of them, so the range checks of the
    // callers always compare real numbers.
    if (!engine::ParseDecimal(s, value) || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// The whole text must be the number. For "12x" from_chars stops at the 'x' and the result is
// false, but `out` already holds 12, so callers must not use it after a failure. A leading '+' or
// space is refused as well.
template <class Int>
bool ParseInt(const std::string& s, Int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Times and lengths are bounded as the input script's times are: a day of game time.
constexpr double kLongestTime = platform::InputScript::kLongestTime;
// One day at 60 frames a second: 86400 * 60 = 5184000.
constexpr long long kMostFrames = static_cast<long long>(kLongestTime) * 60;

bool ParseTimedFile(const std::string& v, RunnerOptions::TimedFile& out) {
    // The first colon splits, so the file name may hold more of them: "0.5:a:b.json" is time 0.5
    // and file "a:b.json". The time itself can't contain one.
    const std::size_t colon = v.find(':');
    if (colon == std::string::npos)
        return false;
    out.path = v.substr(colon + 1);
    return ParseDouble(v.substr(0, colon), out.time) && out.time >= 0.0 && out.time <= kLongestTime &&
           !out.path.empty();
}

}  // namespace

CommandLine::Outcome CommandLine::Parse(const std::vector<std::string>& args, const GameInfo& game,
                                        RunnerOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--script=a=b" names the file "a=b". "--script=" gives an
        // inline value that is present but empty; it doesn't fall through to the next argument and
        // is left to the option's own check.
        if (name.rfind("--", 0) == 0) {
            if (std::size_t eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        }

        const Builtin* builtin = nullptr;
        for (const Builtin& b : kBuiltins)
            if (name == b.name)
                builtin = &b;
        // The game's options are searched only when no built-in matched, so a game can't replace a
        // built-in option by reusing its name.
        const GameOption* extra = nullptr;
        if (!builtin)
            for (const GameOption& o : game.options)
                if (name == o.name)
                    extra = &o;
        if (!builtin && !extra) {
            // Prints the argument as it was typed, with any "=value" part that has been cut from
            // `name`.
            error = "unknown option '" + engine::Printable(args[i]) + "'";
            return Outcome::Error;
        }

        const bool takesValue = builtin ? builtin->valueName != nullptr : extra->takesValue;
        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like: "--script --headless" reads a
                // script named "--headless". Advancing `i` keeps it from being parsed again as an
                // option.
                value = args[++i];
            } else {
                error = name + " needs a value (" + (builtin ? builtin->valueName : extra->valueName) + ")";
                return Outcome::Error;
            }
        } else if (inlineValue) {
            error = name + " takes no value";
            return Outcome::Error;
        }

        if (extra) {
            std::string why;
            // The handler writes into `out` itself and may refuse the value. An option without a
            // handler is accepted and does nothing.
            if (extra->handler && !extra->handler(value, out, why)) {
                error = name + " " + engine::Printable(value) + ": " +
                        (why.empty() ? "not accepted" : engine::Printable(why));
                return Outcome::Error;
            }
            continue;
        }

        // Fills in `error` and yields Outcome::Error, so a branch can report and leave with one
        // return. It holds `name` and `value` by reference and is made anew for each argument.
        auto bad = [&](const std::string& what) {
            error = name + " '" + engine::Printable(value) + "': " + what;
            return Outcome::Error;
        };
        // Help wins at once: arguments after it are not looked at, while a mistake before it has
        // already ended the parse. For the options below, a repeated one overwrites the earlier
        // value, except the timed files, which add up.
        if (name == "--help") {
            return Outcome::Help;
        } else if (name == "--headless") {
            out.headless = true;
        } else if (name == "--fixed-step") {
            out.fixedStep = true;
        } else if (name == "--print-frames") {
            out.printFrames = true;
        } else if (name == "--screenshot") {
            if (value.empty())
                return bad("needs a file name");
            out.finalScreenshot = value;
        } else if (name == "--quit-key") {
            if (!platform::KeyNames::Known(value))
                return bad("unknown key name (like 'escape', 'q', 'f12')");
            out.quitKey = value;
        } else if (name == "--script") {
            if (value.empty())
                return bad("needs a file name");
            out.script = value;
        } else if (name == "--frames") {
            long long n = 0;
            if (!ParseInt(value, n) || n < 1 || n > kMostFrames)
                return bad("expected a whole number of frames from 1 to " + std::to_string(kMostFrames) +
                           " (a day at 60 a second)");
            out.frames = n;
        } else if (name == "--seconds") {
            double s = 0.0;
            if (!ParseDouble(value, s) || s <= 0.0 || s > kLongestTime)
                return bad("expected a number of seconds above 0, at most " +
                           std::to_string(static_cast<int>(kLongestTime)) + " (a day)");
            out.seconds = s;
        } else if (name == "--data-dir") {
            if (value.empty())
                return bad("needs a folder");
            out.dataDir = value;
        } else if (name == "--dump-at" || name == "--screenshot-at") {
            // Both options share one syntax and one check; the name then picks the list the
            // request is added to.
            RunnerOptions::TimedFile tf;
            if (!ParseTimedFile(value, tf))
                return bad("expected TIME:FILE with a time from 0 to " +
                           std::to_string(static_cast<int>(kLongestTime)) +
                           " seconds (a day), like 0.5:scene.json");
            (name == "--dump-at" ? out.dumps : out.screenshots).push_back(tf);
        } else if (name == "--dump") {
            if (value.empty())
                return bad("needs a file name");
            out.finalDump = value;
        } else if (name == "--size") {
            // "540x960" splits at index 3 into "540" and "960". With a second 'x', as in "1x2x3",
            // the height text is "2x3", which ParseInt refuses. Width and height are stored only
            // once both have passed.
            const std::size_t x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(value.substr(0, x), w) ||
                !ParseInt(value.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return bad("expected WIDTHxHEIGHT in pixels, like 540x960");
            out.width = w;
            out.height = h;
        }
    }
    // Checked after the loop because the options may come in either order; a headless run has no
    // window to take a picture from.
    if (out.headless && (!out.screenshots.empty() || !out.finalScreenshot.empty())) {
        error =
            "--screenshot-at/--screenshot needs the window's renderer; leave out --headless "
            "(SDL_VIDEODRIVER=offscreen "
            "gives an invisible window)";
        return Outcome::Error;
    }
    return Outcome::Run;
}

std::string CommandLine::Usage(const GameInfo& game) {
    std::ostringstream s;
    s << "usage: " << game.program << " [options]\n";
    if (!game.summary.empty())
        s << game.summary << "\n";
    s << "\noptions:\n";
    auto line = [&](const std::string& name, const std::string& value, const std::string& help) {
        // The help texts start in column 26: "  --frames N" is 12 characters and gets 14 spaces. A
        // longer left side is not cut but followed by two spaces.
        std::string left = "  " + name + (value.empty() ? "" : " " + value);
        if (left.size() < 26)
            left.resize(26, ' ');
        else
            left += "  ";
        s << left << help << "\n";
    };
    for (const Builtin& b : kBuiltins)
        line(b.name, b.valueName ? b.valueName : "", b.help);
    for (const GameOption& o : game.options)
        line(o.name, o.takesValue ? o.valueName : "", o.help);
    s << "\nA headless run without --frames or --seconds stops when its script ends (10 s without one).\n";
    return s.str();
}

}  // namespace runner
