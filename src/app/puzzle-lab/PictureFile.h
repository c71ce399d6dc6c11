#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "puzzle/LevelMaker.h"

// Reads any picture SDL_image knows (PNG, JPEG, BMP, GIF, WebP, TIFF, ...) as the lightness of each
// pixel, for turning it into a level.
class PictureFile {
public:
    // Empty, with the reason in error, when the file cannot be read as a picture.
    static std::optional<puzzle::LevelMaker::Picture> Read(const std::filesystem::path& path,
                                                           std::string& error);
};
