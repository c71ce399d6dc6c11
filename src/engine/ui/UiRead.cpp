/*
 * Turns the raw text and JSON values of interface files into engine types. Document is the gate
 * for a whole file: it checks size, then nesting, then parses, then makes sure the root is an
 * object. The other functions each take a single value and hand back nullopt for a bad one, so the
 * caller can report it and go on. Point and Alignment look their names up in one shared table.
 */
#include "engine/ui/UiRead.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

namespace {

// One row serves both Point and Alignment, so a name added here becomes valid for both.
struct Named {
    std::string_view name;
    Vector2 point;
    TextAnchor align;
};

constexpr std::array<Named, 9> kNamed{{
    {"top-left", {0.0f, 1.0f}, TextAnchor::UpperLeft},
    {"top", {0.5f, 1.0f}, TextAnchor::UpperCenter},
    {"top-right", {1.0f, 1.0f}, TextAnchor::UpperRight},
    {"left", {0.0f, 0.5f}, TextAnchor::MiddleLeft},
    {"center", {0.5f, 0.5f}, TextAnchor::MiddleCenter},
    {"right", {1.0f, 0.5f}, TextAnchor::MiddleRight},
    {"bottom-left", {0.0f, 0.0f}, TextAnchor::LowerLeft},
    {"bottom", {0.5f, 0.0f}, TextAnchor::LowerCenter},
    {"bottom-right", {1.0f, 0.0f}, TextAnchor::LowerRight},
}};

// Matches exactly, case included. A value that is no string gives null, which lets Point go on to
// try it as a pair.
const Named* FindNamed(const nlohmann::json& v) {
    if (!v.is_string())
        return nullptr;
    const std::string& s = v.get_ref<const std::string&>();
    for (const Named& n : kNamed)
        if (n.name == s)
            return &n;
    return nullptr;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<nlohmann::json> UiRead::Document(std::string_view text, std::string* why) {
    auto refuse = [why](std::string what) {
        if (why)
            *why = std::move(what);
        return std::nullopt;
    };
    if (text.size() > kMaxBytes)
        return refuse(std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxBytes) +
                      " such a file may hold");
    // Counts open brackets without parsing: 32 levels pass, the 33rd is refused. Brackets inside
    // strings don't count, and a backslash skips the character after it, so an escaped quote
    // doesn't end the string.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return refuse("nested more than " + std::to_string(kMaxDepth) + " levels deep");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // With exceptions turned off, bad text comes back as a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded())
        return refuse(text.empty() ? "empty, not a JSON object" : "not JSON (damaged or cut short)");
    if (!doc.is_object())
        return refuse("not a JSON object");
    return doc;
}

std::optional<float> UiRead::Number(const nlohmann::json& v) {
    if (!v.is_number())
        return std::nullopt;
    double d = v.get<double>();
    // The bound of 1e6 also keeps later casts to int, as for a font size, within range.
    if (!std::isfinite(d) || std::fabs(d) > 1e6)
        return std::nullopt;
    return static_cast<float>(d);
}

std::optional<Vector2> UiRead::Pair(const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 2)
        return std::nullopt;
    auto x = Number(v[0]), y = Number(v[1]);
    if (!x || !y)
        return std::nullopt;
    return Vector2{*x, *y};
}

std::optional<Color> UiRead::Hex(std::string_view s) {
    if (s.size() != 7 && s.size() != 9)
        return std::nullopt;
    if (s[0] != '#')
        return std::nullopt;
    float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // "#FF8000" runs i from 0 to 2 and gives 1, 128/255 (about 0.5) and 0, with alpha left at 1;
    // nine characters add a fourth turn that sets alpha.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::optional<Vector2> UiRead::Point(const nlohmann::json& v) {
    if (const Named* n = FindNamed(v))
        return n->point;
    return Pair(v);
}

std::optional<TextAnchor> UiRead::Alignment(const nlohmann::json& v) {
    if (const Named* n = FindNamed(v))
        return n->align;
    return std::nullopt;
}

}  // namespace engine
