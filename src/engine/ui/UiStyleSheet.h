#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/ui/UiStyle.h"

namespace engine {

// The one style sheet every screen uses (assets/ui/style.json):
//
//   {
//     "fonts":  { "display": {"regular": "/usr/share/.../Quicksand-Medium.ttf",
//                             "bold": "/usr/share/.../Quicksand-Bold.ttf"}, "body": {...}, "icons": {...} },
//     "icons":  { "font": "icons", "codepoints": "/usr/share/.../_variables.scss" },
//     "colors": { "cream": "#FFF4E3", "shadow": "#5A321E40", ... },
//     "styles": { "card": { "color": "cream", "radius": 32, "shadow": {"color": "shadow"} },
//                 "button.green": { "extends": "button", "color": "leaf" }, ... }
//   }
//
// Colours are "#RRGGBB", "#RRGGBBAA" or a name from "colors". Style keys (each optional; a style that
// "extends" another starts as a copy of it): color, radius, outline {width, color}, shadow {color,
// offset [x, y], softness}, font (a face of "fonts"), fontSize, bold, textColor, align (top-left ..
// bottom-right), minFontSize, lineSpacing, textShadow {color, offset}, iconSize, iconColor, tints
// {normal, hover, pressed, disabled, fade}, padding, spacing, offColor, track {height, color}, fill
// {color}, handle {color, size}. The icon names are those of the codepoints file (lines such as
// `"home": e88a,` or `home e88a`), drawn in the "icons" face.
//
// An unknown key, colour, face or base style is reported through UiStrict and left out.
class UiStyleSheet {
public:
    static constexpr const char* kPath = "ui/style.json";

    // The game's sheet, read from the content folders when first asked for (and again when the
    // content folders change). Its font faces are defined for every Text.
    static const UiStyleSheet& Current();
    // Forgets the read sheet (tests that change the content folders' files).
    static void Forget();
    // A sheet from text; `file` names it in messages. Defines its font faces.
    static UiStyleSheet Parse(std::string_view text, const std::string& file);

    const std::string& file() const { return file_; }
    const UiStyle* Find(std::string_view name) const;
    // The glyph of a named icon as UTF-8, or nullopt for a name the icon font lacks.
    std::optional<std::string> Icon(std::string_view name) const;
    const std::string& iconFace() const { return iconFace_; }
    // A colour by name or hex form.
    std::optional<Color> ColorNamed(std::string_view name) const;
    std::vector<std::string> styleNames() const;

private:
    std::string file_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, UiStyle, std::less<>> styles_;
    std::map<std::string, char32_t, std::less<>> icons_;
    std::string iconFace_;
};

}  // namespace engine
