#include "PictureFile.h"

#include "GifFirstFrame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Texture2D.h"

namespace {

// PNG goes through the engine's reader, whose own bound must not be the tighter one.
static_assert(PictureFile::kMaxPixels <= engine::Texture2D::kMaxPixels);

std::uint32_t Big16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 8 | p[1];
}
std::uint32_t Big32(const std::uint8_t* p) {
    return Big16(p) << 16 | Big16(p + 2);
}
std::uint32_t Little16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}
std::uint32_t Little24(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[2]) << 16 | Little16(p);
}
std::uint32_t Little32(const std::uint8_t* p) {
    return Little16(p + 2) << 16 | Little16(p);
}

enum class Format { None, Png, Jpeg, Gif, Bmp, Webp };

const char* Name(Format f) {
    switch (f) {
        case Format::Png:
            return "PNG";
        case Format::Jpeg:
            return "JPEG";
        case Format::Gif:
            return "GIF";
        case Format::Bmp:
            return "BMP";
        case Format::Webp:
            return "WebP";
        case Format::None:
            break;
    }
    return "";
}

Format Sniff(const std::uint8_t* b, std::size_t n) {
    if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0)
        return Format::Png;
    if (n >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff)
        return Format::Jpeg;
    if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
        return Format::Gif;
    if (n >= 2 && b[0] == 'B' && b[1] == 'M')
        return Format::Bmp;
    if (n >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WEBP", 4) == 0)
        return Format::Webp;
    return Format::None;
}

struct Size {
    std::uint64_t w = 0, h = 0;
};

// The size the format's header claims, as its reader will allocate it; nullopt when the header cannot
// be read (cut short, or not laid out as the format says).
std::optional<Size> HeaderSize(Format f, const std::uint8_t* b, std::size_t n) {
    switch (f) {
        case Format::Png:
            // The first chunk is IHDR: length 13, then width and height.
            if (n < 24 || std::memcmp(b + 12, "IHDR", 4) != 0)
                return std::nullopt;
            return Size{Big32(b + 16), Big32(b + 20)};
        case Format::Jpeg:
            // The segments up to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
            for (std::size_t pos = 2; pos + 4 <= n;) {
                if (b[pos] != 0xff)
                    return std::nullopt;
                const std::uint8_t marker = b[pos + 1];
                if (marker == 0xff) {  // fill byte
                    ++pos;
                    continue;
                }
                if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {  // no length follows
                    pos += 2;
                    continue;
                }
                if (marker == 0xd9 || marker == 0xda)  // end, or scan data before any frame header
                    return std::nullopt;
                if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
                    if (pos + 9 > n)
                        return std::nullopt;
                    return Size{Big16(b + pos + 7), Big16(b + pos + 5)};
                }
                const std::size_t length = Big16(b + pos + 2);
                if (length < 2)
                    return std::nullopt;
                pos += 2 + length;
            }
            return std::nullopt;
        case Format::Gif: {
            // The logical screen, then past the global colour table and the extensions to the first
            // image: the one the reader decodes, at its own size, when it has an area and a code size
            // the reader takes. Otherwise the reader goes on to whatever later bytes look like an image
            // (even inside this one's data), so such a file is refused here.
            if (n < 13)
                return std::nullopt;
            std::size_t pos = 13;
            if (b[10] & 0x80)
                pos += 3u << ((b[10] & 0x07) + 1);
            while (pos < n && b[pos] == 0x21) {  // extension: label, then sub-blocks up to an empty one
                pos += 2;
                while (pos < n && b[pos] != 0)
                    pos += 1u + b[pos];
                ++pos;
            }
            if (pos >= n || b[pos] != 0x2c)
                return std::nullopt;  // the trailer before any image, or not a block at all
            const std::size_t image = pos;
            if (image + 10 > n)
                return std::nullopt;
            const std::uint8_t flags = b[image + 9];
            pos += 10;
            if (flags & 0x80)
                pos += 3u << ((flags & 0x07) + 1);
            if (pos >= n)
                return std::nullopt;
            const std::uint8_t codeSize = b[pos];
            const std::uint64_t w = Little16(b + image + 5), h = Little16(b + image + 7);
            if (w == 0 || h == 0 || codeSize < 1 || codeSize > 12)
                return std::nullopt;
            return Size{std::max<std::uint64_t>(Little16(b + 6), w),
                        std::max<std::uint64_t>(Little16(b + 8), h)};
        }
        case Format::Bmp: {
            if (n < 26)
                return std::nullopt;
            const std::uint32_t header = Little32(b + 14);
            if (header == 12)  // the old OS/2 header: 16-bit sides
                return Size{Little16(b + 18), Little16(b + 20)};
            if (header < 40)
                return std::nullopt;
            const auto w = static_cast<std::int32_t>(Little32(b + 18));
            const auto h = static_cast<std::int32_t>(Little32(b + 22));
            if (w <= 0 || h == 0 || h == INT32_MIN)
                return std::nullopt;
            return Size{static_cast<std::uint64_t>(w),
                        static_cast<std::uint64_t>(h < 0 ? -std::int64_t{h} : h)};
        }
        case Format::Webp: {
            if (n < 30)
                return std::nullopt;
            const std::uint8_t* chunk = b + 12;
            if (std::memcmp(chunk, "VP8X", 4) == 0)  // the canvas, which the reader decodes into
                return Size{Little24(b + 24) + 1u, Little24(b + 27) + 1u};
            if (std::memcmp(chunk, "VP8L", 4) == 0) {
                if (b[20] != 0x2f)
                    return std::nullopt;
                const std::uint32_t bits = Little32(b + 21);
                return Size{(bits & 0x3fff) + 1u, ((bits >> 14) & 0x3fff) + 1u};
            }
            if (std::memcmp(chunk, "VP8 ", 4) == 0) {
                if (b[23] != 0x9d || b[24] != 0x01 || b[25] != 0x2a)
                    return std::nullopt;
                return Size{Little16(b + 26) & 0x3fffu, Little16(b + 28) & 0x3fffu};
            }
            return std::nullopt;
        }
        case Format::None:
            break;
    }
    return std::nullopt;
}

float Lightness(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const float alpha = a / 255.0f;
    const float lum = (0.2126f * r + 0.7152f * g + 0.0722f * b) / 255.0f;
    return alpha * lum + (1.0f - alpha);
}

// PNG through the engine's reader: its limits refuse a large header before the rows are allocated, and a
// chunk that runs past the end of the bytes is an error, not an endless stream of warnings.
std::optional<puzzle::LevelMaker::Picture> DecodePng(const std::uint8_t* data, std::size_t size,
                                                     std::string& error) {
    engine::Texture2D tex(1, 1);
    constexpr int kSide = static_cast<int>(PictureFile::kMaxSide);
    if (!tex.LoadImage(data, size, kSide, kSide)) {
        error = "the PNG picture is damaged or cut short";
        return std::nullopt;
    }
    puzzle::LevelMaker::Picture picture;
    picture.width = tex.width();
    picture.height = tex.height();
    picture.lightness.resize(static_cast<std::size_t>(tex.width()) * tex.height());
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) {
            const engine::Color32 c = tex.GetPixel32(x, tex.height() - 1 - y);  // our rows run bottom-up
            picture.lightness[x + static_cast<std::size_t>(y) * tex.width()] = Lightness(c.r, c.g, c.b, c.a);
        }
    return picture;
}

std::optional<puzzle::LevelMaker::Picture> DecodeWithSdl(Format f, const std::uint8_t* data, std::size_t size,
                                                         std::string& error) {
    static const char* const kTypes[] = {"", "PNG", "JPG", "GIF", "BMP", "WEBP"};
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The reader of the format the header was checked for, never another one SDL_image might guess.
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, kTypes[static_cast<int>(f)]) : nullptr;
    if (!loaded) {
        error = std::string("the ") + Name(f) + " picture cannot be decoded: " + IMG_GetError();
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(loaded->w) > PictureFile::kMaxSide ||
        static_cast<std::uint64_t>(loaded->h) > PictureFile::kMaxSide ||
        static_cast<std::uint64_t>(loaded->w) * static_cast<std::uint64_t>(loaded->h) >
            PictureFile::kMaxPixels) {
        // Never taken further than the header allowed, whatever the reader made of the file.
        error = std::string("the ") + Name(f) + " picture decodes larger than its header claims";
        SDL_FreeSurface(loaded);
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
            picture.lightness[x + static_cast<std::size_t>(y) * rgba->w] = Lightness(p[0], p[1], p[2], p[3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace

std::optional<puzzle::LevelMaker::Picture> PictureFile::Read(const std::filesystem::path& path,
                                                             std::string& error) {
    // Only a regular file of a picture's size is read.
    auto bytes = engine::AtomicFile::Read(path.string(), &error, kMaxFileBytes);
    if (!bytes)
        return std::nullopt;
    return Decode(bytes->data(), bytes->size(), error);
}

std::optional<puzzle::LevelMaker::Picture> PictureFile::Decode(const std::uint8_t* data, std::size_t size,
                                                               std::string& error) {
    if (size > kMaxFileBytes) {
        error = "more than the " + std::to_string(kMaxFileBytes >> 20) + " MiB a picture may have";
        return std::nullopt;
    }
    const Format f = Sniff(data, size);
    if (f == Format::None) {
        error = "not a PNG, JPEG, GIF, BMP or WebP picture (the formats make reads)";
        return std::nullopt;
    }
    // A few bytes can claim 16000x16000, which would cost gigabytes once decoded: the claim is checked
    // before anything is.
    const std::optional<Size> s = HeaderSize(f, data, size);
    if (!s) {
        error = std::string("the ") + Name(f) + " picture's header is damaged or cut short";
        return std::nullopt;
    }
    if (s->w == 0 || s->h == 0 || s->w > kMaxSide || s->h > kMaxSide || s->w * s->h > kMaxPixels) {
        error = "the picture claims " + std::to_string(s->w) + "x" + std::to_string(s->h) +
                " pixels, more than the " + std::to_string(kMaxPixels / 1000000) + " million (and " +
                std::to_string(kMaxSide) + " a side) a picture may have";
        return std::nullopt;
    }
    if (f == Format::Png)
        return DecodePng(data, size, error);
    if (f == Format::Gif)
        return GifFirstFrame::Decode(data, size, error);
    return DecodeWithSdl(f, data, size, error);
}
