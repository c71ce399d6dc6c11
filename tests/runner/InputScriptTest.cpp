// The input script parser: every event form, and a clear "file:line: what" for each kind of bad line.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/headless/InputScript.h"

namespace platform {
namespace {

using Kind = ScriptEvent::Kind;

// Script text goes through InputScript::Parse, or a path through InputScript::Load, and the tests
// check what comes back: a script whose events can be read, or a false result with the reason in
// error. Good scripts are checked event by event, down to the line number each event came from.
// Bad lines are rows of a BadLine table run through one parameterised test, so a new kind of error
// needs a new row and no new test. The remaining tests cover the byte order mark, the size limit
// and files that cannot be read.
TEST(InputScript, ReadsEveryEventSkippingCommentsAndBlankLines) {
    // The literals join into one string of 14 lines. Line endings are mixed on purpose: the first
    // is \r\n, the last line has none, and both must still parse.
    const std::string text =
        "# pointer\r\n"
        "0.50 down 270 480\n"
        "\n"
        "0.60 move 300.5 480   # trailing comment\n"
        "0.70 up 300 480\n"
        "   0.80 wheel -1\n"
        "1 touch-down 3 10 20\n"
        "1.1 touch-move 3 15 25\n"
        "1.2 touch-up 3 15 25\n"
        "1.2 touch-down 3 1 2\n"  // the same finger may land again once lifted
        "1.5 key Escape\n"
        "1.6 key-down left shift\n"
        "1.7 key-up left shift\n"
        "2 quit";  // no final newline
    std::string error;
    auto s = InputScript::Parse(text, "s.txt", error);
    ASSERT_TRUE(s) << error;
    const auto& e = s->events();
    // Fourteen lines less one comment and one blank leave twelve events. The check must stop the
    // test on failure, because the lines below index up to e[11].
    ASSERT_EQ(e.size(), 12u);
    EXPECT_EQ(e[0].kind, Kind::PointerDown);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].x, 270.0f);
    EXPECT_EQ(e[0].y, 480.0f);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].kind, Kind::PointerMove);
    EXPECT_EQ(e[1].x, 300.5f);
    EXPECT_EQ(e[1].line, 4);
    EXPECT_EQ(e[2].kind, Kind::PointerUp);
    EXPECT_EQ(e[3].kind, Kind::Wheel);
    EXPECT_EQ(e[3].steps, -1.0f);
    EXPECT_EQ(e[4].kind, Kind::TouchDown);
    EXPECT_EQ(e[4].finger, 3);
    EXPECT_EQ(e[4].x, 10.0f);
    EXPECT_EQ(e[4].y, 20.0f);
    EXPECT_EQ(e[5].kind, Kind::TouchMove);
    EXPECT_EQ(e[6].kind, Kind::TouchUp);
    EXPECT_EQ(e[7].kind, Kind::TouchDown);
    EXPECT_EQ(e[8].kind, Kind::Key);
    // The script says Escape, and the parser stores key names in lower case.
    EXPECT_EQ(e[8].key, "escape");
    EXPECT_EQ(e[9].kind, Kind::KeyDown);
    // A key name may hold a space, so it runs on past the first word after the event.
    EXPECT_EQ(e[9].key, "left shift");
    EXPECT_EQ(e[10].kind, Kind::KeyUp);
    EXPECT_EQ(e[11].kind, Kind::Quit);
    // The end time is that of the last event, the quit at 2 s.
    EXPECT_DOUBLE_EQ(s->endTime(), 2.0);
}

TEST(InputScript, ClickNamesAnElementByItsPathSpacesIncluded) {
    std::string error;
    // The path runs to the end of the line, so "Canvas/Sound Button" is one path and not a path
    // followed by a stray word.
    auto s =
        InputScript::Parse("0.5 click Canvas/Footer/Next\n0.6 click Canvas/Sound Button\n", "p.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->events().size(), 2u);
    EXPECT_EQ(s->events()[0].kind, ScriptEvent::Kind::Click);
    EXPECT_EQ(s->events()[0].path, "Canvas/Footer/Next");
    EXPECT_EQ(s->events()[1].path, "Canvas/Sound Button");
}

TEST(InputScript, EmptyScriptHasNoEvents) {
    std::string error;
    auto s = InputScript::Parse("# nothing yet\n\n", "s.txt", error);
    // A script with nothing but comments and blanks is valid; it is not reported as an error, and
    // its end time is 0.
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->empty());
    EXPECT_EQ(s->endTime(), 0.0);
}

struct BadLine {
    const char* text;  // the script; the bad line is the last one
    // Counted from 1 with comments and blank lines included: in "# c\n\n0.5 down 1\n" the bad line
    // is 3.
    int line;
    const char* saying;  // part of the message
};

// Test names show what the line is rejected for.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << "line " << c.line << ": " << c.saying;
}

// Holds no state of its own; it just ties the BadLine rows to the test body below.
class InputScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptBadLine, NamesFileAndLine) {
    const BadLine& c = GetParam();
    std::string error;
    auto s = InputScript::Parse(c.text, "play.txt", error);
    ASSERT_FALSE(s) << c.text;
    // rfind with position 0 can match at the very start alone, so this is a "starts with" test
    // that does not search the rest of the message.
    EXPECT_EQ(error.rfind("play.txt:" + std::to_string(c.line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.saying), std::string::npos) << error;
    // Plain char may be signed, and a byte such as 0xff would then compare as negative; the cast
    // avoids that. A line break is 0x0a, below 0x20, so it fails here too.
    for (const char ch : error)
        EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << error;  // one line, nothing raw echoed
}

// Some rows sit at the edge of a number type. 1e39 is a valid double but past the largest float
// (about 3.4e38), so it is refused as a coordinate or a wheel step. 1e300 is a valid double too,
// but past the limit of 86400 s. Unknown keys are echoed in lower case ('\x1b[2j'), while unknown
// events keep the case they were typed in ('d\x1b[2Jwn').
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptBadLine,
    ::testing::Values(
        BadLine{"0.1 down 1 2\n0.2 dwn 3 4\n", 2, "unknown event 'dwn'"},
        BadLine{"down 1 2\n", 1, "expected a time"}, BadLine{"abc down 1 2\n", 1, "expected a time"},
        BadLine{"-1 down 1 2\n", 1, "expected a time"}, BadLine{"nan down 1 2\n", 1, "expected a time"},
        BadLine{"0.5\n", 1, "missing event"}, BadLine{"# c\n\n0.5 down 1\n", 3, "X Y"},
        BadLine{"0.5 down 1 2 3\n", 1, "X Y"}, BadLine{"0.5 move x 2\n", 1, "X Y"},
        BadLine{"0.5 up 1 inf\n", 1, "X Y"}, BadLine{"0.5 wheel\n", 1, "notches"},
        BadLine{"0.5 wheel up\n", 1, "notches"}, BadLine{"0.5 touch-down 1 2\n", 1, "ID X Y"},
        BadLine{"0.5 touch-down -1 2 3\n", 1, "ID X Y"}, BadLine{"0.5 touch-down 1.5 2 3\n", 1, "ID X Y"},
        BadLine{"0.5 touch-move 0 2 3\n", 1, "not down"},
        BadLine{"0.5 touch-down 0 2 3\n0.6 touch-down 0 2 3\n", 2, "already down"},
        BadLine{"0.5 touch-down 0 2 3\n0.6 touch-up 0 2 3\n0.7 touch-up 0 2 3\n", 3, "not down"},
        BadLine{"0.5 key\n", 1, "key name"}, BadLine{"0.5 quit now\n", 1, "takes nothing"},
        BadLine{"0.5 key notakey\n", 1, "unknown key name 'notakey'"},
        BadLine{"0.5 key-down left shfit\n", 1, "unknown key name 'left shfit'"},
        BadLine{"0.5 key-up\n", 1, "key name"}, BadLine{"0.5 click\n", 1, "path of an element"},
        BadLine{"0.5 key \x1b[2J\n", 1, "unknown key name '\\x1b[2j'"},
        BadLine{"1.0 down 1 2\n0.5 up 1 2\n", 2, "earlier"}, BadLine{"0.5 down 1e39 2\n", 1, "X Y"},
        BadLine{"0.5 wheel -1e39\n", 1, "notches"},
        // A day of game time at most: later ones would keep a run going for hours or for ever.
        BadLine{"1e300 quit\n", 1, "time 1e300 is past the longest run"},
        BadLine{"0 down 1 2\n86400.5 up 1 2\n", 2, "(86400 s, a day)"},
        // Binary bytes are shown escaped.
        BadLine{"0.5 d\x1b[2Jwn 1 2\n", 1, "unknown event 'd\\x1b[2Jwn'"},
        BadLine{"\x01\x7f\xff down 1 2\n", 1, "got '\\x01\\x7f\\xff'"},
        BadLine{"0.5\x1b down 1 2\n", 1, "got '0.5\\x1b'"}));

TEST(InputScript, ByteOrderMarkIsSkipped) {
    std::string error;
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // and would swallow the 0 of "0.5".
    auto s = InputScript::Parse(
        "\xEF\xBB\xBF"
        "0.5 key escape\n1 quit\n",
        "bom.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->events().size(), 2u);
    EXPECT_EQ(s->events()[0].time, 0.5);
    EXPECT_EQ(s->endTime(), 1.0);
    EXPECT_FALSE(
        InputScript::Parse("0.5 quit\n\xEF\xBB\xBF"
                           "1 quit\n",
                           "bom.txt", error));  // only at the start
}

TEST(InputScript, OversizedScriptIsRefusedBeforeParsing) {
    // A script of exactly the largest size (a long comment, then the events) is read; a byte more is not.
    const std::string events = "0.5 key escape\n1 quit\n";
    // One byte for the hash and one for the line break explain the 2: 1 + (limit - events - 2) + 1
    // + events comes to exactly the limit.
    std::string text =
        "#" + std::string(InputScript::kLargestScript - events.size() - 2, '-') + "\n" + events;
    ASSERT_EQ(text.size(), InputScript::kLargestScript);
    std::string error;
    const auto s = InputScript::Parse(text, "big.txt", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->events().size(), 2u);
    // The leading space makes the text one byte too long and is otherwise harmless, as indented
    // lines are accepted, so the size is the reason for the refusal.
    EXPECT_FALSE(InputScript::Parse(" " + text, "big.txt", error));
    EXPECT_EQ(error, "big.txt: the script is larger than 8 MiB");
    // An endless file is read no further than the limit.
    EXPECT_FALSE(InputScript::Load("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: the script is larger than 8 MiB");
}

TEST(InputScript, UnreadableFileIsReported) {
    // Two ways to fail with the same message: a path that does not exist, and a folder where a
    // file is expected.
    for (const char* path : {"/nonexistent/folder/script.txt", "/"}) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(path, error)) << path;
        EXPECT_EQ(error, std::string(path) + ": cannot read the script file");
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/a\nb\x1b.txt", error));
    // The path is echoed with its line break and escape byte spelled out, so the message stays on
    // one line.
    EXPECT_EQ(error, "/nonexistent/a\\nb\\x1b.txt: cannot read the script file");
}

}  // namespace
}  // namespace platform
