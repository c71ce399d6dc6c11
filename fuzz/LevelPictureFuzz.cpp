// A level picture as the puzzle decodes it (the PNG, then the clue numbers of its black cells), given
// any bytes: either a picture with clues that match it or a refusal.

#include <cstdint>
#include <numeric>

#include "FuzzCheck.h"
#include "engine/Debug.h"
#include "engine/Texture2D.h"
#include "puzzle/PictureClues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetConsoleLevel(engine::Debug::Level::Warning);
    engine::Texture2D tex(1, 1);
    if (!tex.LoadImage(data, size)) {
        fuzz::Require(tex.width() == 1 && tex.height() == 1,
                      "a refused picture leaves the texture as it was");
        return 0;
    }
    fuzz::Require(tex.width() >= 1 && tex.height() >= 1, "a decoded picture has pixels");
    fuzz::Require(tex.pixels32().size() == static_cast<std::size_t>(tex.width()) * tex.height(),
                  "every pixel decoded");
    const puzzle::PictureClues clues = puzzle::PictureClues::FromTexture(tex);
    fuzz::Require(clues.width == tex.width() && clues.height == tex.height(), "clues of the picture's size");
    std::size_t filled = 0;
    for (const std::uint8_t c : clues.cells)
        filled += c != 0;
    std::size_t inRows = 0;
    for (const auto& row : clues.rows)
        inRows += static_cast<std::size_t>(std::accumulate(row.begin(), row.end(), 0));
    fuzz::Require(inRows == filled, "the row clues count every filled cell");
    return 0;
}
