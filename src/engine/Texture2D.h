#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24 };

enum class FilterMode { Point, Bilinear };

// A picture held in memory as 8-bit channels. Pixel (x, y) counts x from the left and y from the
// bottom row, so row 0 is the bottom of the picture; the pixel arrays run row by row from the bottom
// row up, left to right (element x + y * width). An RGB24 texture has no alpha: every pixel reads
// back opaque. Changes to the pixels reach the screen after Apply(), which bumps revision(); the
// renderer re-uploads a texture whose revision it has not seen.
class Texture2D {
public:
    // A new texture is transparent black (opaque black for RGB24). Sizes below 1 become 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }

    // Coordinates outside the picture are clamped to its edge when reading and ignored when writing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);

    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const { return pixels_; }
    const std::vector<Color32>& pixels32() const { return pixels_; }
    // The array must hold exactly width * height colours; any other length is refused with a log
    // line and leaves the pixels as they were. Returns whether the pixels were taken.
    bool SetPixels(const std::vector<Color>& colors);
    bool SetPixels32(const std::vector<Color32>& colors);

    // Marks the pixels as changed for the renderer.
    void Apply() { ++revision_; }
    std::uint64_t revision() const { return revision_; }
    // Whether every pixel is fully transparent (worked out once per revision): drawing it changes nothing.
    bool fullyClear() const;

    // Resizes to the new size; the pixels are reset as for a new texture.
    void Reinitialize(int width, int height);

    // The picture as a PNG file: RGB for RGB24, RGBA for RGBA32. Empty when encoding fails.
    std::vector<std::uint8_t> EncodeToPNG() const;

    // Decodes a PNG and takes its size and pixels; the format becomes RGBA32 when the file carries
    // transparency and RGB24 otherwise. Returns false, leaving the texture exactly as it was, when the
    // bytes are not a complete, valid PNG.
    // A header wider or taller than the limits (kMaxSide without them) is refused before any memory is
    // taken for the pixels.
    bool LoadImage(const std::vector<std::uint8_t>& bytes);
    bool LoadImage(const std::uint8_t* data, std::size_t size);
    bool LoadImage(const std::vector<std::uint8_t>& bytes, int maxWidth, int maxHeight);
    bool LoadImage(const std::uint8_t* data, std::size_t size, int maxWidth, int maxHeight);

    // The size a PNG's header claims, read without decoding anything; false when it has no header.
    static bool PngSize(const std::vector<std::uint8_t>& bytes, int* width, int* height);
    // The most bytes a PNG file of that size can take (stored uncompressed, with room for a little text):
    // a larger file is not such a picture and is refused unread.
    static std::size_t MaxPngBytes(int width, int height);

    // Reads and decodes a PNG file of at most maxSide x maxSide pixels; null when the file cannot be read
    // (not a regular file, larger than such a picture) or decoded.
    static std::shared_ptr<Texture2D> LoadPNGFile(const std::filesystem::path& path, int maxSide = kMaxSide);

    // Largest picture LoadImage accepts: a side, and pixels in all; a header that claims more is refused
    // before any memory is taken for it.
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kMaxPixels = std::size_t{1} << 24;
    // Most bytes one chunk other than the pixel data may claim, and most text or unknown chunks kept.
    static constexpr std::size_t kMaxChunkBytes = std::size_t{1} << 20;
    static constexpr int kMaxAncillaryChunks = 64;

    FilterMode filterMode = FilterMode::Bilinear;
    std::string name;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    Color32 Stored(Color32 c) const;
    // Whether `count` colours fill the texture exactly; logs the mismatch for `caller` when not.
    bool HoldsPixels(const char* caller, std::size_t count) const;

    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    std::vector<Color32> pixels_;
    std::uint64_t revision_ = 0;
    mutable std::uint64_t clearRevision_ = ~std::uint64_t{0};  // the revision `clear_` is of
    mutable bool clear_ = false;
};

}  // namespace engine
