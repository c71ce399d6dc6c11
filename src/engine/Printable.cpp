#include "engine/Printable.h"

#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

void Hex(std::string& out, const char* form, unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, form, value);
    out += buf;
}

// The length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when the
// first byte does not start one (a stray continuation byte, an overlong form, a surrogate, a value
// past U+10FFFF, or a sequence cut short).
std::size_t Utf8Sequence(std::string_view s, std::uint32_t& cp) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t n = 0;
    std::uint32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, cp = lead & 0x1Fu, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, cp = lead & 0x0Fu, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, cp = lead & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i) & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Code points past ASCII that a terminal acts on or that turn the line's direction round.
bool Unsafe(std::uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F || cp == 0x061C;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t maxBytes) {
    const std::string_view shown = text.substr(0, maxBytes);
    std::string out;
    out.reserve(shown.size());
    std::size_t i = 0;
    while (i < shown.size()) {
        const unsigned char c = static_cast<unsigned char>(shown[i]);
        if (c >= 0x20 && c < 0x7F) {
            if (c == '\\')
                out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            default:
                break;
        }
        std::uint32_t cp = 0;
        const std::size_t n = c >= 0x80 ? Utf8Sequence(shown.substr(i), cp) : 0;
        if (n == 0) {
            Hex(out, "\\x%02x", c);
            ++i;
        } else if (Unsafe(cp)) {
            Hex(out, "\\u%04x", cp);
            i += n;
        } else {
            out.append(shown.substr(i, n));
            i += n;
        }
    }
    if (text.size() > shown.size())
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
