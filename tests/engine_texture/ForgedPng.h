#pragma once

// Hand-made PNG files for the decoder's limits: a header can claim any size, a chunk any length, while
// the file stays a few bytes or kilobytes (the reproducers of forged and bomb-like pictures).
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace forged_png {

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk with a true CRC; `claimed` replaces the length field (a lie about what follows) when given.
inline void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data,
                  std::int64_t claimed = -1) {
    Put32(out, claimed < 0 ? static_cast<std::uint32_t>(data.size()) : static_cast<std::uint32_t>(claimed));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

inline std::vector<std::uint8_t> Start(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                                       std::uint8_t colorType) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, width);
    Put32(ihdr, height);
    ihdr.insert(ihdr.end(), {bitDepth, colorType, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    return out;
}

// A black one-bit greyscale picture of any size, in about a thousandth of its raw size.
inline std::vector<std::uint8_t> Blank(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = Start(width, height, 1, 0);
    const std::size_t row = 1 + (width + 7) / 8;
    // Unfiltered black rows: nothing but zero bytes, which deflate packs a thousand to one.
    const std::vector<std::uint8_t> raw(row * height, 0);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

// 89 bytes: a 1x1 picture whose text chunk claims 2 GB, of which a handful follow.
inline std::vector<std::uint8_t> HugeTextChunk() {
    std::vector<std::uint8_t> out = Start(1, 1, 8, 0);
    const std::string text = "Comment\0forged length, the rest of the file is missing......";
    Chunk(out, "tEXt", std::vector<std::uint8_t>(text.begin(), text.end()), 0x7fffffff);
    out.resize(89, 0);
    return out;
}

}  // namespace forged_png
