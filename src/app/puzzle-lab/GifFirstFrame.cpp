/*
 * Turns the bytes of a GIF into lightness values for its first image. Decode moves one position
 * forward over the screen header, colour tables, extensions and image descriptor, then joins the
 * image's sub-blocks into one buffer for CodeReader. The LZW loop draws codes from that reader and
 * sends palette indices through put, which also sets interlaced rows in place. Colours are looked
 * up after the loop, so a code stream that stops early still yields a picture, while damage found
 * before the image data returns nullopt with the error set.
 */
#include "GifFirstFrame.h"

#include <array>
#include <vector>

namespace {

constexpr int kMaxCodes = 4096;  // 12-bit codes

// Low byte first: 0x40 0x01 gives 0x0140, which is 320. Both bytes must lie within the data, which
// the caller checks.
std::uint32_t Little16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

// The codes of the image data, least significant bit first, across its sub-blocks.
class CodeReader {
public:
    explicit CodeReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    // -1 when the data is used up.
    int Next(int bits) {
        // A code cut off by the end of the data is not returned in part, and bit_ stays where it
        // was.
        if (bit_ + static_cast<std::size_t>(bits) > bytes_.size() * 8)
            return -1;
        int code = 0;
        // The first bit read becomes the code's lowest. With 3-bit codes, the bytes 0x4c 0x01 give
        // 4, 1 and then 5, the last one taking its top bit from the second byte.
        for (int i = 0; i < bits; ++i, ++bit_)
            code |= ((bytes_[bit_ / 8] >> (bit_ % 8)) & 1) << i;
        return code;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t bit_ = 0;
};

}  // namespace

std::optional<puzzle::LevelMaker::Picture> GifFirstFrame::Decode(const std::uint8_t* b, std::size_t n,
                                                                 std::string& error) {
    auto damaged = [&error]() -> std::optional<puzzle::LevelMaker::Picture> {
        error = "the GIF picture is damaged or cut short";
        return std::nullopt;
    };
    if (n < 13)
        return damaged();
    std::array<std::uint8_t, 256 * 3> palette{};
    for (int i = 0; i < 256; ++i)  // without a colour table: a grey ramp
        palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = static_cast<std::uint8_t>(i);
    auto readTable = [&](std::size_t& pos, std::uint8_t flags) {
        // The low three flag bits give 2 to 256 entries, so the largest table, 768 bytes, just
        // fills the palette. A smaller local table replaces the first entries and leaves the rest
        // as they were.
        const std::size_t entries = std::size_t{1} << ((flags & 0x07) + 1);
        if (pos + 3 * entries > n)
            return false;
        for (std::size_t i = 0; i < 3 * entries; ++i)
            palette[i] = b[pos + i];
        pos += 3 * entries;
        return true;
    };
    std::size_t pos = 13;
    if ((b[10] & 0x80) && !readTable(pos, b[10]))
        return damaged();
    int transparent = -1;
    while (pos < n && b[pos] == 0x21) {
        if (pos + 2 > n)
            return damaged();
        const std::uint8_t label = b[pos + 1];
        pos += 2;
        // Here b[pos] is the sub-block's length, bit 0 of the next byte says whether a see-through
        // index is set, and that index is the fourth byte of the block.
        if (label == 0xf9 && pos + 5 <= n && b[pos] >= 4 && (b[pos + 1] & 1))
            transparent = b[pos + 4];
        // A length of 3 moves 4 bytes on: the length byte and its data. A length that runs past
        // the end leaves pos beyond n, which the descriptor check below refuses.
        while (pos < n && b[pos] != 0)
            pos += 1u + b[pos];
        ++pos;
    }
    if (pos + 11 > n || b[pos] != 0x2c)
        return damaged();
    const int w = static_cast<int>(Little16(b + pos + 5)), h = static_cast<int>(Little16(b + pos + 7));
    const std::uint8_t flags = b[pos + 9];
    pos += 10;
    if ((flags & 0x80) && !readTable(pos, flags))
        return damaged();
    if (w == 0 || h == 0 || pos >= n)
        return damaged();
    const int minSize = b[pos++];
    // At 11 the first codes are 12 bits wide and clear is 2048, the most the 4096-entry tables can
    // serve.
    if (minSize < 1 || minSize > 11)
        return damaged();
    std::vector<std::uint8_t> data;
    while (pos < n && b[pos] != 0) {
        const std::size_t len = b[pos];
        const std::size_t end = std::min(n, pos + 1 + len);
        data.insert(data.end(), b + pos + 1, b + end);
        pos = end;
    }
    CodeReader codes(std::move(data));

    // Pixels in the order the data gives them; an interlaced frame's rows come in four passes.
    const std::size_t total = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<int> indices(total, -1);
    const bool interlaced = flags & 0x40;
    std::vector<int> rowOrder;
    rowOrder.reserve(static_cast<std::size_t>(h));
    if (interlaced) {
        // For 10 rows the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9, so each row comes
        // once.
        for (auto [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
            for (int y = start; y < h; y += step)
                rowOrder.push_back(y);
    } else {
        for (int y = 0; y < h; ++y)
            rowOrder.push_back(y);
    }
    std::size_t written = 0;
    auto put = [&](int index) {
        if (written >= total)
            return;
        const std::size_t row = written / static_cast<std::size_t>(w),
                          x = written % static_cast<std::size_t>(w);
        indices[static_cast<std::size_t>(rowOrder[row]) * static_cast<std::size_t>(w) + x] = index;
        ++written;
    };

    const int clear = 1 << minSize, end = clear + 1;
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> suffix{};
    std::array<std::uint8_t, kMaxCodes> stack{};
    for (int i = 0; i < clear; ++i)
        suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    int size = minSize + 1, next = clear + 2, previous = -1;
    std::uint8_t first = 0;
    while (written < total) {
        const int code = codes.Next(size);
        if (code < 0 || code == end)
            break;
        if (code == clear) {
            size = minSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        // The first code after a clear must be a plain colour index, and it adds no table entry
        // because there is no earlier string to extend.
        if (previous < 0) {
            if (code >= clear)
                break;  // no string to start from
            put(code);
            first = static_cast<std::uint8_t>(code);
            previous = code;
            continue;
        }
        if (code > next)
            break;  // a code that cannot be yet
        // The string of the code (or, for the code being made, the previous one's and its first byte),
        // walked back along the prefixes.
        std::size_t depth = 0;
        int walk = code == next ? previous : code;
        if (code == next)
            stack[depth++] = first;
        // Prefixes are lower than the codes that hold them, so the walk ends. It meets the
        // string's last byte first, hence the stack, which put then empties in reverse.
        while (walk >= clear && depth < stack.size()) {
            stack[depth++] = suffix[static_cast<std::size_t>(walk)];
            walk = prefix[static_cast<std::size_t>(walk)];
        }
        if (depth >= stack.size())
            break;
        stack[depth++] = static_cast<std::uint8_t>(walk);
        first = static_cast<std::uint8_t>(walk);
        while (depth > 0)
            put(stack[--depth]);
        // A full table stays as it is until the next clear code, and codes stay 12 bits wide.
        // Before that the width grows as soon as next no longer fits: at size 3, when next becomes
        // 8.
        if (next < kMaxCodes) {
            prefix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(previous);
            suffix[static_cast<std::size_t>(next)] = first;
            ++next;
            if (next == (1 << size) && size < 12)
                ++size;
        }
        previous = code;
    }

    puzzle::LevelMaker::Picture picture;
    picture.width = w;
    picture.height = h;
    picture.lightness.assign(total, 1.0f);  // missing data and see-through pixels: white
    for (std::size_t i = 0; i < total; ++i) {
        const int index = indices[i];
        // (A code size above 8 makes colours beyond the 256 a table holds: those stay white too.)
        if (index < 0 || index >= 256 || index == transparent)
            continue;
        const std::uint8_t* c = &palette[static_cast<std::size_t>(index) * 3];
        picture.lightness[i] = (0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]) / 255.0f;
    }
    return picture;
}
