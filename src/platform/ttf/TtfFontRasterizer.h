#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "engine/ui/FontRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The engine's text rasteriser on SDL2_ttf, with DejaVu Sans (regular and bold) from Debian's
// fonts-dejavu-core as the default face, and the faces the style sheet defines (the rounded display
// font, the icon font) opened from their files. Fonts are opened once per face and pixel size. A face
// whose file cannot be opened falls back to the default face, with one log line. Needs no window or
// video subsystem, so headless runs and tests use it too.
class TtfFontRasterizer final : public engine::FontRasterizer {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Null, with a log line, when SDL_ttf does not start or the regular font cannot be opened. A
    // missing bold font falls back to the regular one.
    static std::shared_ptr<TtfFontRasterizer> Create(std::string regularPath = kRegularPath,
                                                     std::string boldPath = kBoldPath);
    // Creates the rasteriser with the DejaVu fonts and installs it for every Text. Returns whether
    // texts will be drawn. The one call a program makes at start-up.
    static bool InstallDefault();

    ~TtfFontRasterizer() override;
    TtfFontRasterizer(const TtfFontRasterizer&) = delete;
    TtfFontRasterizer& operator=(const TtfFontRasterizer&) = delete;

    Metrics GetMetrics(int pixelSize, bool bold) override;
    float MeasureWidth(std::string_view text, int pixelSize, bool bold) override;
    std::shared_ptr<engine::Texture2D> Render(std::string_view text, int pixelSize, bool bold) override;
    Metrics GetFaceMetrics(std::string_view face, int pixelSize, bool bold) override;
    float MeasureFaceWidth(std::string_view face, std::string_view text, int pixelSize, bool bold) override;
    std::shared_ptr<engine::Texture2D> RenderFace(std::string_view face, std::string_view text, int pixelSize,
                                                  bool bold) override;

    static constexpr int kMaxPixelSize = 512;

private:
    TtfFontRasterizer(std::string regular, std::string bold);
    TTF_Font* FontFor(int pixelSize, bool bold);
    TTF_Font* FontFor(std::string_view face, int pixelSize, bool bold);

    std::string regularPath_;
    std::string boldPath_;
    // The open fonts by file and size (a failure is kept as null, so it is not retried every frame).
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string, std::less<>> reported_;  // faces whose failure was logged
};

}  // namespace platform
