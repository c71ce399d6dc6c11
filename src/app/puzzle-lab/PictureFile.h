#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "puzzle/LevelMaker.h"

// Reads any picture SDL_image knows (PNG, JPEG, BMP, GIF, WebP, TIFF, ...) as the lightness of each
// pixel, for turning it into a level.
class PictureFile {
public:
    // Empty, with the reason in error, when the file cannot be read as a picture (also when it is no
    // regular file, is larger than kMaxFileBytes, or its header claims more than kMaxPixels).
    static std::optional<puzzle::LevelMaker::Picture> Read(const std::filesystem::path& path,
                                                           std::string& error);

    static constexpr std::size_t kMaxFileBytes = std::size_t{128} << 20;
    static constexpr std::uint64_t kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = 24000000;  // a 24-megapixel photograph
};
