#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "puzzle/LevelMaker.h"

// Reads a picture as the lightness of each pixel, for turning it into a level. The formats taken are
// PNG, JPEG, GIF (its first frame), BMP and WebP: for each of them the size is read from the file's own
// header (for a GIF, the screen's and the first frame's, with what makes its reader stop there) and checked
// before a single pixel is allocated, and the file is decoded by the reader of that format alone (PNG by the
// engine's own, which ends a cut-short chunk with an error; GIF by GifFirstFrame). Any other format (TIFF,
// SVG, QOI, XCF, ICO, TGA, ...) is refused by name: its readers size their buffers from the file without a
// bound we can check first.
class PictureFile {
public:
    // Empty, with the reason in error (one line), when the file cannot be read as a picture: no regular
    // file, larger than kMaxFileBytes, not one of the formats, a header that cannot be read or claims
    // more than kMaxSide a side or kMaxPixels in all, or pixels that do not decode.
    static std::optional<puzzle::LevelMaker::Picture> Read(const std::filesystem::path& path,
                                                           std::string& error);
    // The same from the file's bytes.
    static std::optional<puzzle::LevelMaker::Picture> Decode(const std::uint8_t* data, std::size_t size,
                                                             std::string& error);

    static constexpr std::size_t kMaxFileBytes = std::size_t{128} << 20;
    static constexpr std::uint64_t kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 24;  // a 16-megapixel photograph
};
