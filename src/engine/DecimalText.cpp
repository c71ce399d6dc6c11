#include "engine/DecimalText.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {

bool ParseDecimal(std::string_view text, double& out) {
    if (text.empty())
        return false;
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return false;
    out = value;
    return true;
#else
    // This C++ library reads no floating-point numbers with from_chars (the browser build's): strtod
    // in the "C" locale the games run in, held to what from_chars accepts.
    const char first = text.front();
    if (first != '-' && first != '.' && (first < '0' || first > '9'))
        return false;
    if (text.find_first_of("xXpP \t\n\r") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return false;
    out = value;
    return true;
#endif
}

}  // namespace engine
