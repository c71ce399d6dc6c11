#pragma once

#include <map>
#include <optional>
#include <string>

#include "puzzle/LevelMaker.h"

struct _TTF_Font;

namespace packs {

// The Material Design icon font and its codepoints list: draws one icon large, as the lightness of each
// pixel (0 ink, 1 paper), cropped to the icon's ink and centred in a square with a thin margin, so a
// board of any size gets the icon's shape over all of it.
class IconFont {
public:
    IconFont() = default;
    IconFont(const IconFont&) = delete;
    IconFont& operator=(const IconFont&) = delete;
    ~IconFont();

    // False, with the reason in error, when the font or the list cannot be read.
    bool Open(const std::string& fontPath, const std::string& codepointsPath, std::string& error);

    bool Has(const std::string& name) const { return codepoints_.count(name) != 0; }
    std::size_t size() const { return codepoints_.size(); }
    // The icon drawn `pixels` high; empty when the font has no ink for it.
    std::optional<puzzle::LevelMaker::Picture> Draw(const std::string& name) const;

    static constexpr int kPixels = 480;

private:
    _TTF_Font* font_ = nullptr;
    std::map<std::string, unsigned> codepoints_;
};

}  // namespace packs
