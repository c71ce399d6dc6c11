#pragma once

#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// One named look from the style sheet (assets/ui/style.json), as the layout loader applies it. Shapes
// (panels, buttons, images, slider parts) take the shape fields; texts and the labels of buttons take
// the text fields; icons the icon fields. A style that extends another starts as a copy of it.
struct UiStyle {
    std::string name;

    // Shape: fill colour, rounded corners (canvas units; more than half the short side makes a pill),
    // outline and soft drop shadow.
    Color color = Color::white();
    float radius = 0.0f;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::clear();
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{0.0f, -4.0f};
    float shadowSoftness = 10.0f;

    // Text: font face, size in canvas units, weight, colour, alignment. minFontSize > 0 lets the text
    // shrink to fit its box, down to that size.
    std::string font;
    int fontSize = 28;
    bool bold = false;
    Color textColor = Color::black();
    TextAnchor align = TextAnchor::MiddleCenter;
    int minFontSize = 0;
    float lineSpacing = 1.0f;
    Color textShadowColor = Color::clear();
    Vector2 textShadowOffset{2.0f, -2.0f};

    // Icons (Material Design icon font): size in canvas units (0: the element's height less the
    // padding) and colour (unset: the text colour).
    int iconSize = 0;
    std::optional<Color> iconColor;
    Color iconColorOr() const { return iconColor.value_or(textColor); }

    // Controls: the tints of each pointer state, the label's inset from the edges, the gap between an
    // icon and a label, and a toggle's fill colour while off.
    ColorBlock tints;
    float padding = 12.0f;
    float spacing = 8.0f;
    std::optional<Color> offColor;

    // Sliders: the track's thickness and colour, the fill's colour, the round handle's colour and
    // diameter (0: the element's height).
    float trackHeight = 16.0f;
    Color trackColor{0.0f, 0.0f, 0.0f, 0.25f};
    Color fillColor = Color::white();
    Color handleColor = Color::white();
    float handleSize = 0.0f;
};

}  // namespace engine
