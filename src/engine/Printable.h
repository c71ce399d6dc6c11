#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text` made safe to echo inside a one-line message: a backslash becomes "\\", a newline, carriage
// return or tab "\n", "\r", "\t", any other control character (NUL and ESC among them), DEL and every
// byte that is not part of well-formed UTF-8 "\xHH", and the C1 controls, line and paragraph separators
// and the text-direction overrides "\uHHHH", so nothing in it can end the line, move the cursor or
// recolour the terminal. Printable text, accented and other non-ASCII letters included, stays as it is.
// Past `maxBytes` of `text` the rest is left out and "... (N bytes)" says how long it was.
std::string Printable(std::string_view text, std::size_t maxBytes = 200);

}  // namespace engine
