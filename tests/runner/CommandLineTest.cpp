// The runner's command line: values in both spellings, the game's own options, and one-line errors.

#include <gtest/gtest.h>

#include <ostream>

#include "app/runner/CommandLine.h"

namespace runner {
namespace {

using Outcome = CommandLine::Outcome;

// The two options cover both shapes a game can add: one that takes a value and hands it to a
// handler, and a bare flag without a handler.
GameInfo TestGame() {
    GameInfo g;
    g.program = "testgame";
    g.firstScene = "Start";
    g.options.push_back({"--scene", true, "NAME", "start in scene NAME",
                         [](const std::string& v, RunnerOptions& o, std::string& error) {
                             // A handler can refuse a value in two ways. Here it gives its own
                             // message, which must reach the user.
                             if (v == "nowhere") {
                                 error = "no such scene";
                                 return false;
                             }
                             // Here it refuses without a message, so Parse has to supply the "not
                             // accepted" line itself, with the escape character made printable.
                             if (v.find('\x1b') != std::string::npos)
                                 return false;
                             o.firstScene = v;
                             return true;
                         }});
    // The flag has a null handler, so Parse must accept it without trying to call one.
    g.options.push_back({"--no-ads", false, "", "no advertisements", nullptr});
    return g;
}

TEST(CommandLine, ReadsEveryRunnerOption) {
    RunnerOptions o;
    std::string error;
    // Values come both as a separate argument and after an equals sign. The repeated --dump-at
    // must add to the list in the order given, and "left shift" is a single argument with a space
    // in it.
    const std::vector<std::string> args = {"--headless",
                                           "--script",
                                           "a.txt",
                                           "--frames=60",
                                           "--seconds",
                                           "2.5",
                                           "--data-dir",
                                           "/tmp/d",
                                           "--dump-at",
                                           "0.5:s.json",
                                           "--dump-at=1:c:/x.json",
                                           "--dump",
                                           "end.json",
                                           "--size",
                                           "300x400",
                                           "--fixed-step",
                                           "--quit-key",
                                           "left shift",
                                           "--print-frames"};
    ASSERT_EQ(CommandLine::Parse(args, TestGame(), o, error), Outcome::Run) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_EQ(o.quitKey, "left shift");
    EXPECT_TRUE(o.printFrames);
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.frames, 60);
    // The fractions used here, 2.5 and 0.5, are exact in binary, so plain equality is enough.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(o.dumps.size(), 2u);
    EXPECT_EQ(o.dumps[0].time, 0.5);
    EXPECT_EQ(o.dumps[0].path, "s.json");
    EXPECT_EQ(o.dumps[1].time, 1.0);
    EXPECT_EQ(o.dumps[1].path, "c:/x.json");  // only the first colon separates
    EXPECT_EQ(o.finalDump, "end.json");
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 400);
    // A windowed run may save its last frame.
    RunnerOptions w;
    // This needs a command line of its own, since --headless together with --screenshot is
    // refused.
    ASSERT_EQ(CommandLine::Parse({"--screenshot", "last.png"}, TestGame(), w, error), Outcome::Run) << error;
    EXPECT_EQ(w.finalScreenshot, "last.png");
}

TEST(CommandLine, DefaultsAndGameOptions) {
    RunnerOptions o;
    std::string error;
    ASSERT_EQ(CommandLine::Parse({}, TestGame(), o, error), Outcome::Run);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    // Time 0 is the lowest one allowed. The screenshot is accepted because --headless is absent.
    ASSERT_EQ(CommandLine::Parse({"--scene", "demo", "--no-ads", "--screenshot-at", "0:x.png"}, TestGame(), o,
                                 error),
              Outcome::Run)
        << error;
    EXPECT_EQ(o.firstScene, "demo");
    ASSERT_EQ(o.screenshots.size(), 1u);
    // Help wins even when it comes after a valid option that would otherwise start a run.
    EXPECT_EQ(CommandLine::Parse({"--frames", "5", "--help"}, TestGame(), o, error), Outcome::Help);
}

TEST(CommandLine, UsageListsTheGameOptionsToo) {
    // Only fragments are looked for, so the layout and wording around them can change freely.
    // "--scene NAME" shows that the placeholder is printed beside the option's name, while
    // --no-ads has an empty one.
    const std::string usage = CommandLine::Usage(TestGame());
    EXPECT_NE(usage.find("usage: testgame"), std::string::npos);
    EXPECT_NE(usage.find("--dump-at T:FILE"), std::string::npos);
    EXPECT_NE(usage.find("--scene NAME"), std::string::npos);
    EXPECT_NE(usage.find("--no-ads"), std::string::npos);
}

// `saying` is a piece of the expected message, not the whole of it.
struct BadArgs {
    std::vector<std::string> args;
    const char* saying;
};

// GoogleTest finds this function by its argument's type and uses it to describe a failing row.
// Without it the struct would be shown as raw bytes.
void PrintTo(const BadArgs& c, std::ostream* os) {
    for (const std::string& a : c.args)
        *os << a << ' ';
}

class CommandLineBad : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineBad, IsAnErrorWithOneLine) {
    RunnerOptions o;
    std::string error;
    EXPECT_EQ(CommandLine::Parse(GetParam().args, TestGame(), o, error), Outcome::Error);
    EXPECT_NE(error.find(GetParam().saying), std::string::npos) << error;
    // Plain char may be signed, and then bytes from 0x80 up would be negative and fail the
    // comparison. The cast keeps such bytes valid, while a line break (0x0a), an escape (0x1b) or
    // a null byte still fails.
    for (const char ch : error)
        EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << error;  // one line, nothing raw echoed
}

// In rows such as "--frames -3" the dash belongs to the value, so the complaint must be about the
// number and not about an unknown option. The 20-digit count is too big for 64 bits and must be
// refused, not wrapped round to something valid. The string with a null byte is built with an
// explicit length of 2; as a plain literal it would stop at "1" and be a good frame count. The
// limits 86401 and 5184001 are one past the largest values accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineBad,
    ::testing::Values(
        BadArgs{{"--bogus"}, "unknown option '--bogus'"}, BadArgs{{"level3"}, "unknown option 'level3'"},
        BadArgs{{"--frames"}, "needs a value"}, BadArgs{{"--frames", "0"}, "whole number"},
        BadArgs{{"--frames", "12x"}, "whole number"}, BadArgs{{"--frames", "-3"}, "whole number"},
        BadArgs{{"--seconds", "0"}, "above 0"}, BadArgs{{"--seconds", "inf"}, "above 0"},
        BadArgs{{"--dump-at", "s.json"}, "TIME:FILE"}, BadArgs{{"--dump-at", "-1:s.json"}, "TIME:FILE"},
        BadArgs{{"--dump-at", "0.5:"}, "TIME:FILE"}, BadArgs{{"--screenshot-at", "soon:x.png"}, "TIME:FILE"},
        BadArgs{{"--size", "540"}, "WIDTHxHEIGHT"}, BadArgs{{"--size", "0x960"}, "WIDTHxHEIGHT"},
        BadArgs{{"--size", "540x960x3"}, "WIDTHxHEIGHT"}, BadArgs{{"--headless=yes"}, "takes no value"},
        BadArgs{{"--headless", "--screenshot-at", "1:x.png"}, "needs the window"},
        BadArgs{{"--headless", "--screenshot", "x.png"}, "needs the window"},
        BadArgs{{"--quit-key", "notakey"}, "unknown key name"},
        BadArgs{{"--scene", "nowhere"}, "no such scene"}, BadArgs{{"--scene"}, "needs a value (NAME)"},
        // Times past a day of game time would keep a run going for hours or for ever.
        BadArgs{{"--dump-at", "1e300:x.json"}, "from 0 to 86400 seconds"},
        BadArgs{{"--screenshot-at", "86401:x.png"}, "from 0 to 86400 seconds"},
        BadArgs{{"--seconds", "1e300"}, "at most 86400"},
        BadArgs{{"--frames", "5184001"}, "from 1 to 5184000"},
        BadArgs{{"--frames", "99999999999999999999"}, "whole number"},
        // Echoed arguments are escaped.
        BadArgs{{"--bo\ngus\x1b[2J"}, "unknown option '--bo\\ngus\\x1b[2J'"},
        BadArgs{{"--frames", std::string("1\0", 2)}, "'1\\x00'"},
        BadArgs{{"--scene=\x1b]0;title\x07"}, "--scene \\x1b]0;title\\x07: not accepted"}));

// This is the other side of the table's limits: the largest values themselves are allowed. The
// frame limit is the day's 86400 seconds times 60, or 5184000, and all three limits can be used in
// the same run.
TEST(CommandLine, TimesUpToADayAreAccepted) {
    RunnerOptions o;
    std::string error;
    ASSERT_EQ(CommandLine::Parse({"--seconds", "86400", "--frames", "5184000", "--dump-at", "86400:d.json"},
                                 TestGame(), o, error),
              Outcome::Run)
        << error;
    EXPECT_EQ(o.seconds, 86400.0);
    // If the list were empty, at() would throw and the test would fail cleanly, where plain
    // indexing would be undefined.
    EXPECT_EQ(o.dumps.at(0).time, 86400.0);
}

}  // namespace
}  // namespace runner
