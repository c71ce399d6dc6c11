#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// The game's read-only content: folders under one root (the assets folder of the game).
class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // The widest and tallest picture LoadAll decodes (Texture2D::kMaxSide unless a game says less); a
    // larger one is skipped like one that does not decode, before memory is taken for its pixels.
    static void SetMaxPictureSide(int side);

    // Every PNG picture directly in the folder, sorted by file name byte by byte, each as a sprite over
    // its whole texture named after the file's stem. A missing or empty folder gives an empty list; a
    // file that does not decode is skipped with one error line.
    static std::vector<std::shared_ptr<Sprite>> LoadAllSprites(const std::string& folder);

    template <typename T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);
};

template <>
inline std::vector<std::shared_ptr<Sprite>> Resources::LoadAll<Sprite>(const std::string& folder) {
    return LoadAllSprites(folder);
}

}  // namespace engine
