#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Texture2D;

// A label. The text is laid out in its rectangle: broken into lines at spaces where it is wider than
// the rectangle (Wrap; very long words are broken too), aligned, and drawn with the installed font
// rasterizer at fontSize canvas units, i.e. at the pixel size the canvas scale gives, so it is sharp at
// any resolution. Best fit shrinks the size (down to resizeTextMinSize) until the text fits. Lines are
// rasterised once and kept until the text, its size or its rectangle change. Texts are not raycast
// targets unless asked, so a label never takes the pointer from the control it names.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)

public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text() { raycastTarget = false; }

    std::string text;
    // The font face ("display", "body", "icons" from the style sheet; empty: the default face).
    std::string font;
    int fontSize = 28;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    float lineSpacing = 1.0f;
    // A drop shadow under the glyphs (alpha 0: none), for captions over the 3D view.
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{2.0f, -2.0f};  // canvas units
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The lines and pixel size of the last layout.
    struct Line {
        std::string text;
        float width = 0.0f;  // pixels
        std::shared_ptr<Texture2D> texture;
    };
    const std::vector<Line>& lines() const { return lines_; }
    int pixelSize() const { return pixelSize_; }
    // The size best fit chose, in canvas units (fontSize without best fit).
    int cachedFontSize() const { return chosenSize_; }

    // Lays out the text for a rectangle of `width` x `height` canvas units at canvas scale `scale`.
    void LayoutFor(float width, float height, float scale);
    // Width of the text on one line, in canvas units, at fontSize.
    float preferredWidth() const;

    bool Raycast(Vector2 screenPoint) const override;
    void AppendDrawCommands(std::vector<UIDrawCommand>& out) const override;
    void Report(nlohmann::json& entry) const override;

protected:
    void OnLayout() override;

private:
    struct Key {
        std::string text;
        std::string font;
        int fontSize, minSize, maxSize;
        bool bold, bestFit;
        TextAnchor alignment;
        HorizontalOverflow h;
        VerticalOverflow v;
        float lineSpacing, width, height, scale;
        int generation;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(float width, float height, float scale) const;

    std::vector<Line> lines_;
    int pixelSize_ = 0;
    int chosenSize_ = 0;
    float ascent_ = 0.0f, descent_ = 0.0f, lineStep_ = 0.0f;
    float boxW_ = 0.0f, boxH_ = 0.0f;  // pixels
    bool haveKey_ = false;
    Key key_{};
};

}  // namespace engine
