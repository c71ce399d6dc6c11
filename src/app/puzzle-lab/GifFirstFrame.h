#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "puzzle/LevelMaker.h"

// The first frame of a GIF, decoded here rather than by SDL_image, whose GIF reader frees memory it never
// allocated on some damaged files: the screen and colour tables, the extensions (a graphic control
// extension's see-through colour), then the first image's LZW data within the file's bytes, written
// into a frame of the size its descriptor gives (the caller has checked that size). Missing data leaves
// the rest of the frame white; a code that cannot be ends the frame there.
class GifFirstFrame {
public:
    static std::optional<puzzle::LevelMaker::Picture> Decode(const std::uint8_t* data, std::size_t size,
                                                             std::string& error);
};
