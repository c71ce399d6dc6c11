#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace puzzle {

// The level packs that follow the shipped levels: Packs/packs.json under the content root lists them in
// the order the game shows them, each a folder of level pictures with its levels.json (LevelList).
// A level's index is its place in the whole list, so a pack keeps its levels' indices (and a player's
// progress files) only when new packs go at the end.
//
//     { "packs": [ { "folder": "10x10-easy", "title": "10×10 Easy", "size": 10 }, ... ] }
class LevelPacks {
public:
    struct Level {
        std::shared_ptr<engine::Sprite> sprite;  // null when the picture could not be read
        std::string name;
        int difficulty = 0;
    };
    struct Pack {
        std::string folder;
        std::string title;
        int first = 0;  // index of its first level in the whole list
        int count = 0;
    };

    static constexpr const char* kFolder = "Packs";
    static constexpr const char* kList = "packs.json";

    // Reads every pack under the content root, numbering levels from `first`. A missing list means no
    // packs; a damaged list, pack or picture is one error line each and leaves that part out (a picture
    // keeps its place, so the levels after it keep their indices).
    static std::vector<Pack> Load(int first, std::vector<Level>& levels);

    // The difficulty marks levels.json of a folder under the content root (Imgs) gives its pictures
    // (sprites named after their files); 0 where it gives none.
    static std::vector<int> Difficulties(const std::string& folder,
                                         const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
};

}  // namespace puzzle
