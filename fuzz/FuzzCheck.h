#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// A property every input must keep; a break is a finding (libFuzzer saves the input).
inline void Require(bool holds, const char* what, std::string_view detail = {}) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s: ", what);
        std::fwrite(detail.data(), 1, detail.size(), stderr);
        std::fputc('\n', stderr);
        std::abort();
    }
}

// A message that can go straight to a terminal: one line, no control character in it.
inline bool OneLine(std::string_view message) {
    for (const char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return !message.empty();
}

}  // namespace fuzz
