/*
 * Supplies the paint colours and zoom limits, taking the file as a whole or not at all. Read fills
 * a fresh struct, and the first bad colour or an impossible pair of limits discards it for
 * Defaults, so colours from the file never mix with built-in ones. Hex parses both the file's
 * colours and the built-in list.
 */
#include "screens/ShowcaseContent.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/ContentFile.h"
#include "engine/Debug.h"

namespace screens {

namespace {

// The same number is written out in Read's message about the zoom limits; change both together.
constexpr float kStartScale = 0.129f;

std::optional<engine::Color> Hex(const nlohmann::json& v) {
    if (!v.is_string())
        return std::nullopt;
    const std::string s = v.get<std::string>();
    // The exact length keeps the digit lookups below, which reach index 6, inside the string;
    // short forms such as "#FFF" are refused.
    if (s.size() != 7 || s[0] != '#')
        return std::nullopt;
    float c[3];
    for (int i = 0; i < 3; ++i) {
        unsigned value = 0;
        for (int k = 0; k < 2; ++k) {
            const char ch = s[static_cast<std::size_t>(1 + 2 * i + k)];
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0)
                return std::nullopt;
            // For "C8" the value goes from 12 to 12 * 16 + 8 = 200, stored as 200 / 255, about
            // 0.78.
            value = value * 16 + static_cast<unsigned>(d);
        }
        c[i] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color{c[0], c[1], c[2], 1.0f};
}

}  // namespace

ShowcaseContent ShowcaseContent::Defaults() {
    ShowcaseContent c;
    // The result of Hex is used unchecked here, so each entry must be a valid "#RRGGBB".
    for (const char* h : {"#F3E3C7", "#C8924F", "#8A4B24", "#4A2A17", "#1E1A18", "#B8322C", "#E0A126",
                          "#2F6B3F", "#2D5D8C", "#6C3B73"})
        c.colors.push_back(*Hex(h));
    return c;
}

ShowcaseContent ShowcaseContent::Read() {
    std::string path;
    std::optional<std::string> text = engine::ContentFile::ReadText("lathe/showcase.json", &path);
    if (!text)
        return Defaults();
    // With exceptions turned off, broken text yields a discarded value, which the test below looks
    // for first.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    const auto bad = [&path](const std::string& what) {
        engine::ContentFile::Fault(path + ": " + what + "; the built-in colours and zoom are used");
        return Defaults();
    };
    if (j.is_discarded() || !j.is_object() || !j.contains("colors") || !j["colors"].is_array() ||
        j["colors"].empty())
        return bad("not a showcase file ({\"colors\": [\"#RRGGBB\", ...], \"minScale\", \"MaxScale\"})");
    ShowcaseContent c;
    for (const nlohmann::json& v : j["colors"]) {
        std::optional<engine::Color> colour = Hex(v);
        if (!colour)
            return bad("colour " + v.dump() + " is not \"#RRGGBB\"");
        c.colors.push_back(*colour);
    }
    // A limit that is absent or not a number keeps its built-in value without a fault.
    const auto number = [&j](const char* key, float fallback) {
        return j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
    };
    c.minScale = number("minScale", c.minScale);
    c.MaxScale = number("MaxScale", c.MaxScale);
    // The comparisons are strict: 0.07 and 0.22 pass, but a minimum of 0.129 is refused. A file
    // that sets one limit is checked with the built-in other.
    if (!(c.minScale > 0.0f && c.minScale < kStartScale && c.MaxScale > kStartScale && c.MaxScale < 10.0f))
        return bad("the zoom limits must lie either side of the starting scale 0.129");
    return c;
}

}  // namespace screens
