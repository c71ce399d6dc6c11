/*
 * Turns named glyphs of a font into square lightness pictures. Opening reads the name list before
 * it starts SDL_ttf, so a bad list leaves no library to shut down. Drawing looks the name up,
 * renders the glyph, finds the box its ink covers and copies that box into the middle of a white
 * square. The open font also serves as the mark that SDL_ttf is running, which the destructor
 * relies on.
 */
#include "IconFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace packs {

IconFont::~IconFont() {
    // Open calls TTF_Quit itself when the font fails to load, so a null font_ means there is
    // nothing left to undo.
    if (font_) {
        TTF_CloseFont(font_);
        TTF_Quit();
    }
}

bool IconFont::Open(const std::string& fontPath, const std::string& codepointsPath, std::string& error) {
    std::ifstream in(codepointsPath);
    if (!in) {
        error = "cannot read " + codepointsPath;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Either the stylesheet's map ("coffee": efef,) or the plain list (coffee efef).
    const std::string all = text.str();
    // Name and code must share a line, as the gap takes only spaces and tabs. The closing \b
    // rejects a longer hex run instead of taking its first five digits. A name listed twice keeps
    // its last code.
    const std::regex entry("\"?([a-z0-9_]+)\"?:?[ \\t]+([0-9a-f]{4,5})\\b");
    for (std::sregex_iterator it(all.begin(), all.end(), entry), end; it != end; ++it)
        codepoints_[(*it)[1].str()] = static_cast<unsigned>(std::stoul((*it)[2].str(), nullptr, 16));
    if (codepoints_.empty()) {
        error = "no icon names in " + codepointsPath;
        return false;
    }
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf did not start: ") + TTF_GetError();
        return false;
    }
    font_ = TTF_OpenFont(fontPath.c_str(), kPixels);
    if (!font_) {
        error = "cannot open " + fontPath + ": " + TTF_GetError();
        TTF_Quit();
        return false;
    }
    TTF_SetFontHinting(font_, TTF_HINTING_NONE);
    return true;
}

std::optional<puzzle::LevelMaker::Picture> IconFont::Draw(const std::string& name) const {
    const auto it = codepoints_.find(name);
    if (!font_ || it == codepoints_.end())
        return std::nullopt;
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font_, it->second, SDL_Color{0, 0, 0, 255});
    if (!drawn)
        return std::nullopt;
    // The fixed byte order puts alpha at offset 3 of each pixel, where the loop below reads it as
    // ink.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba)
        return std::nullopt;
    const int w = rgba->w, h = rgba->h;
    std::vector<float> ink(static_cast<std::size_t>(w) * h);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < w; ++x) {
            const float a = row[x * 4 + 3] / 255.0f;
            ink[static_cast<std::size_t>(x + y * w)] = a;
            // Fainter pixels do not widen the box, but their ink is kept and shows wherever the
            // square covers them.
            if (a > 0.25f) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    SDL_FreeSurface(rgba);
    if (x1 < x0 || y1 < y0)
        return std::nullopt;
    // A square around the ink, a thirtieth of its side as margin on every edge.
    const int side = std::max(x1 - x0 + 1, y1 - y0 + 1);
    const int margin = std::max(1, side / 30);
    const int full = side + 2 * margin;
    // Ink 300 wide and 200 high gives side 300, margin 10 and full 320, so the square starts 10
    // left of the ink and 60 above it. Either start can be negative.
    const int left = x0 - (full - (x1 - x0 + 1)) / 2;
    const int top = y0 - (full - (y1 - y0 + 1)) / 2;
    puzzle::LevelMaker::Picture picture;
    picture.width = picture.height = full;
    picture.lightness.assign(static_cast<std::size_t>(full) * full, 1.0f);
    for (int y = 0; y < full; ++y)
        for (int x = 0; x < full; ++x) {
            const int sx = left + x, sy = top + y;
            // Parts of the square beyond the rendered surface keep the 1.0 (paper) they were
            // filled with.
            if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                picture.lightness[static_cast<std::size_t>(x + y * full)] =
                    1.0f - ink[static_cast<std::size_t>(sx + sy * w)];
        }
    return picture;
}

}  // namespace packs
