// Echoed input in a message: whatever the bytes, the message stays one readable line.

#include <gtest/gtest.h>

#include <string>

#include "engine/Printable.h"

namespace engine {
namespace {

TEST(Printable, EscapesWhatATerminalWouldActOn) {
    struct Case {
        std::string raw;
        std::string shown;
    };
    const Case cases[] = {
        {"plain key_1 [x, y]", "plain key_1 [x, y]"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"back\\slash", "back\\\\slash"},  // so "\n" in the output always means an escaped newline
        {"\x7f", "\\x7f"},
        {"caf\xc3\xa9 \xc5\x81\xc3\xb3"
         "d\xc5\xba \xe6\x9c\xa8",
         "caf\xc3\xa9 \xc5\x81\xc3\xb3"
         "d\xc5\xba \xe6\x9c\xa8"},
        {"\xc2\x9b"
         "2J",
         "\\u009b2J"},  // the one-byte CSI of C1
        {"a\xe2\x80\xa8"
         "b",
         "a\\u2028b"},  // line separator
        {"abc\xe2\x80\xae"
         "fed",
         "abc\\u202efed"},                    // right-to-left override
        {"\xff\xfe", "\\xff\\xfe"},           // not UTF-8
        {"\xc0\xaf", "\\xc0\\xaf"},           // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xe6\x9c", "\\xe6\\x9c"},           // cut short
        {"\x80x", "\\x80x"},                  // stray continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(Printable(c.raw), c.shown) << c.shown;
}

TEST(Printable, LongTextIsCutWithItsLength) {
    EXPECT_EQ(Printable(std::string(1000, 'k'), 5), "kkkkk... (1000 bytes)");
    EXPECT_EQ(Printable("abcde", 5), "abcde");
    EXPECT_EQ(Printable(std::string(300, 'x')).size(), 200u + std::string("... (300 bytes)").size());
}

}  // namespace
}  // namespace engine
