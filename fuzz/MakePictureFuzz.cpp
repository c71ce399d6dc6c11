// The picture reader of `puzzle-lab make`, given any bytes: either a picture within the bounds it checks
// before decoding (every pixel's lightness from 0 to 1) or a refusal in one line. A forged size, a
// chunk cut short or a format it does not take must never cost more than the bounds allow.

#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "PictureFile.h"
#include "engine/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetConsoleLevel(engine::Debug::Level::Warning);
    std::string error;
    const auto picture = PictureFile::Decode(data, size, error);
    if (!picture) {
        fuzz::Require(fuzz::OneLine(error), "a refusal is one line", error);
        return 0;
    }
    fuzz::Require(picture->width >= 1 && picture->height >= 1, "a decoded picture has pixels");
    fuzz::Require(static_cast<std::uint64_t>(picture->width) <= PictureFile::kMaxSide &&
                      static_cast<std::uint64_t>(picture->height) <= PictureFile::kMaxSide &&
                      static_cast<std::uint64_t>(picture->width) * picture->height <= PictureFile::kMaxPixels,
                  "a decoded picture is within the bounds");
    fuzz::Require(picture->lightness.size() == static_cast<std::size_t>(picture->width) * picture->height,
                  "every pixel decoded");
    for (const float l : picture->lightness)
        fuzz::Require(std::isfinite(l) && l >= 0.0f && l <= 1.0f, "a lightness from 0 to 1");
    return 0;
}
