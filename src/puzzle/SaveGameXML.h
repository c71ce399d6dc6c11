#pragma once

#include <string>

#include "engine/Texture2D.h"

namespace puzzle {

// The progress files of the puzzle levels: one PNG of each level's paint texture in the persistent
// data folder. Every failure is caught here and written to the error log with the operation's prefix.
class SaveGameXML {
public:
    // The data folder, then "/GAME_", the level index and ".png".
    static std::string GetFileName(int lvl);

    // Writes the paint texture as the level's progress. The new file replaces the old one in one step,
    // so a save that fails (a full disk, a crash) leaves the previous progress whole.
    static void SaveLvl(const engine::Texture2D& tex_paint, int lvl);

    // Logs the path, then reads the level's file into the paint texture. False, with the texture
    // untouched, when there is no file, it cannot be read, or it holds a picture of another size than
    // the texture (a file left from another picture counts as no progress). A file that is read but is
    // not a PNG leaves the texture as it was and still returns true. A regular file that cannot be used
    // is first moved aside as "GAME_<level>.png.damaged", so no later save replaces it.
    static bool LoadLvl(engine::Texture2D& tex_paint, int lvl);

    // Removes the level's file, if there is one, and the marks file beside it.
    static void DeleteAll(int lvl);
};

}  // namespace puzzle
