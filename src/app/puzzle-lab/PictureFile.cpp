#include "PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/AtomicFile.h"

namespace {

std::uint32_t Big16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 8 | p[1];
}
std::uint32_t Big32(const std::uint8_t* p) {
    return Big16(p) << 16 | Big16(p + 2);
}
std::uint32_t Little16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}
std::uint32_t Little32(const std::uint8_t* p) {
    return Little16(p + 2) << 16 | Little16(p);
}

// The size the header of a PNG, JPEG, GIF or BMP file claims, read before anything is decoded; false
// for other formats (decoded as they come).
bool HeaderSize(const std::vector<std::uint8_t>& b, std::uint64_t& w, std::uint64_t& h) {
    const std::size_t n = b.size();
    if (n >= 24 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0) {
        w = Big32(&b[16]);
        h = Big32(&b[20]);
        return true;
    }
    if (n >= 10 && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0)) {
        w = Little16(&b[6]);
        h = Little16(&b[8]);
        return true;
    }
    if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
        w = Little32(&b[18]);
        const std::int32_t height = static_cast<std::int32_t>(Little32(&b[22]));
        h = static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
        return true;
    }
    if (n >= 4 && b[0] == 0xff && b[1] == 0xd8) {
        // JPEG: walk the segments to the frame header (SOF0..SOF15 but DHT, JPG and DAC).
        for (std::size_t pos = 2; pos + 9 <= n;) {
            if (b[pos] != 0xff)
                return false;
            const std::uint8_t marker = b[pos + 1];
            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
                h = Big16(&b[pos + 5]);
                w = Big16(&b[pos + 7]);
                return true;
            }
            pos += 2 + Big16(&b[pos + 2]);
        }
    }
    return false;
}

}  // namespace

std::optional<puzzle::LevelMaker::Picture> PictureFile::Read(const std::filesystem::path& path,
                                                             std::string& error) {
    // Only a regular file of a picture's size is read, and a header that claims more pixels than any
    // picture a level is made from is refused before it is decoded (a few kilobytes can claim
    // 8192x8192, which would cost gigabytes).
    auto bytes = engine::AtomicFile::Read(path.string(), &error, kMaxFileBytes);
    if (!bytes)
        return std::nullopt;
    std::uint64_t w = 0, h = 0;
    if (HeaderSize(*bytes, w, h) && (w > kMaxSide || h > kMaxSide || w * h > kMaxPixels)) {
        error = "the picture claims " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels, more than the " + std::to_string(kMaxPixels / 1000000) +
                " million a picture may have";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    puzzle::LevelMaker::Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.lightness.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + 4 * x;
            const float alpha = p[3] / 255.0f;
            const float lum = (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
            picture.lightness[x + static_cast<std::size_t>(y) * rgba->w] = alpha * lum + (1.0f - alpha);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}
