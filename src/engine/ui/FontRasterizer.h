#pragma once

#include <memory>
#include <string_view>

namespace engine {

class Texture2D;

// Turns text into pictures. The platform installs one at start-up (FontRasterizer::Install); without
// one, texts are laid out with estimated metrics and not drawn. Sizes are in pixels; the strings are
// UTF-8 and hold one line (no line breaks).
class FontRasterizer {
public:
    struct Metrics {
        float ascent = 0.0f;      // baseline to the top of the tallest glyphs
        float descent = 0.0f;     // baseline to the bottom (positive)
        float lineHeight = 0.0f;  // distance between the baselines of two lines
    };

    virtual ~FontRasterizer() = default;

    virtual Metrics GetMetrics(int pixelSize, bool bold) = 0;
    virtual float MeasureWidth(std::string_view text, int pixelSize, bool bold) = 0;
    // One line as white glyphs on transparent, ascent + descent pixels high, row 0 at the bottom. Null
    // when the text cannot be drawn (empty, or the font failed).
    virtual std::shared_ptr<Texture2D> Render(std::string_view text, int pixelSize, bool bold) = 0;

    // The rasterizer texts use (null: none). Installing a new one redraws every text.
    static void Install(std::shared_ptr<FontRasterizer> rasterizer);
    static FontRasterizer* Current();
    // Changes whenever a rasterizer is installed, so texts know to lay out again.
    static int generation();
};

}  // namespace engine
