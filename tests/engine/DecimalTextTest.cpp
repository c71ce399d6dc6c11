#include <gtest/gtest.h>

#include <string>

#include "engine/DecimalText.h"

namespace {

// What the command line and input scripts accept as a number, on every C++ library the games build with.
TEST(DecimalText, ReadsWholeDecimalsOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12", true, 12.0}, {"-0.5", true, -0.5}, {".25", true, 0.25}, {"1e-3", true, 0.001},
        {"3.", true, 3.0},  {"", false, 0},       {"+1", false, 0},    {" 1", false, 0},
        {"1 ", false, 0},   {"0x10", false, 0},   {"1,5", false, 0},   {"abc", false, 0},
        {"1.5s", false, 0}, {"--1", false, 0},
    };
    for (const Case& c : cases) {
        double out = 99.0;
        EXPECT_EQ(engine::ParseDecimal(c.text, out), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(out, c.ok ? c.value : 99.0) << c.text;
    }
}

}  // namespace
