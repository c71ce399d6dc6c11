#pragma once

#include <string_view>

namespace engine {

// Reads a decimal number that takes the whole of `text` ("12", "-0.5", "1e-3"; no sign '+', no
// spaces, no hexadecimal), as std::from_chars does for a double. False, leaving `out` as it was,
// when the text is anything else.
bool ParseDecimal(std::string_view text, double& out);

}  // namespace engine
