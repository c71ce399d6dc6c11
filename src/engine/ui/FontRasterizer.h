#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture2D;

// Turns text into pictures. The platform installs one at start-up (FontRasterizer::Install); without
// one, texts are laid out with estimated metrics and not drawn. Sizes are in pixels; the strings are
// UTF-8 and hold one line (no line breaks).
//
// Texts name a font face ("display", "body", "icons"; empty: the rasterizer's own default). The faces'
// font files are defined by the style sheet through DefineFace; a rasterizer that knows no faces (or a
// face nobody defined) draws with its default font.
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

    // The same in a named face. By default the face is ignored.
    virtual Metrics GetFaceMetrics(std::string_view face, int pixelSize, bool bold);
    virtual float MeasureFaceWidth(std::string_view face, std::string_view text, int pixelSize, bool bold);
    virtual std::shared_ptr<Texture2D> RenderFace(std::string_view face, std::string_view text, int pixelSize,
                                                  bool bold);

    // The font files of a face (bold empty: the regular file serves bold too). Defining a face anew
    // with other files redraws every text.
    struct FaceFiles {
        std::string regular;
        std::string bold;
        bool operator==(const FaceFiles&) const = default;
    };
    static void DefineFace(const std::string& face, FaceFiles files);
    // The files of a defined face, or null.
    static const FaceFiles* FindFace(std::string_view face);

    // The rasterizer texts use (null: none). Installing a new one redraws every text.
    static void Install(std::shared_ptr<FontRasterizer> rasterizer);
    static FontRasterizer* Current();
    // Changes whenever a rasterizer is installed, so texts know to lay out again.
    static int generation();
};

}  // namespace engine
