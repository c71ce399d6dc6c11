#include "engine/Texture2D.h"

#include "engine/AtomicFile.h"
#include "engine/Debug.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>

namespace engine {

namespace {

void LogError(const std::string& line) {
    Debug::LogError(line);
}

unsigned char ToByte(float v) {
    if (!(v > 0.0f))
        return 0;  // also catches NaN
    if (v >= 1.0f)
        return 255;
    return static_cast<unsigned char>(std::lround(v * 255.0f));
}

Color ToColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Color32 ToColor32(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// libpng reads through these from a memory buffer. Every failure ends in png_error, which jumps back
// to the setjmp of the phase that is running.
struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->pos)
        png_error(png, "unexpected end of data");
    std::memcpy(out, reader->data + reader->pos, length);
    reader->pos += length;
}

void OnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct ReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Whether every chunk up to the end chunk lies inside the buffer, and no chunk but the pixel data claims
// more than Texture2D::kMaxChunkBytes. libpng treats an oversized chunk as a mere warning when reading
// and allocates what its length field claims, so a forged length is caught here first.
bool ChunksFit(const std::uint8_t* data, std::size_t size) {
    std::size_t pos = 8;
    while (size - pos >= 12) {
        const png_uint_32 length = png_get_uint_32(data + pos);
        const std::uint8_t* type = data + pos + 4;
        if (length > PNG_UINT_31_MAX || length > size - pos - 12)
            return false;
        if (std::memcmp(type, "IDAT", 4) != 0 && length > Texture2D::kMaxChunkBytes)
            return false;
        if (std::memcmp(type, "IEND", 4) == 0)
            return true;
        pos += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

// Decoding runs in two phases, each with its own setjmp and nothing but plain values in its frame,
// so a jump never skips a C++ destructor; the buffers live in the caller between the phases.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height, bool* alpha) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    // png_set_user_limits has refused a side beyond the caller's limits already; this bounds the area.
    if (w == 0 || h == 0 || static_cast<std::size_t>(w) * h > Texture2D::kMaxPixels)
        png_error(png, "size");
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (hasTrns)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!hasAlpha)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4)
        png_error(png, "layout");
    *width = w;
    *height = h;
    *alpha = hasAlpha;
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), mipChain_(mipChain) {
    Reinitialize(width_, height_);
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Color32 start{0, 0, 0, static_cast<unsigned char>(format_ == TextureFormat::RGB24 ? 255 : 0)};
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), start);
}

Color32 Texture2D::Stored(Color32 c) const {
    if (format_ == TextureFormat::RGB24)
        c.a = 255;
    return c;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[Index(x, y)];
}

Color Texture2D::GetPixel(int x, int y) const {
    return ToColor(GetPixel32(x, y));
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[Index(x, y)] = Stored(c);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    SetPixel32(x, y, ToColor32(c));
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (Color32 c : pixels_)
        out.push_back(ToColor(c));
    return out;
}

bool Texture2D::HoldsPixels(const char* caller, std::size_t count) const {
    if (count == pixels_.size())
        return true;
    LogError(std::string("Texture2D::") + caller + " - " + std::to_string(count) + " colours for a " +
             std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    return false;
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (!HoldsPixels("SetPixels", colors.size()))
        return false;
    for (std::size_t i = 0; i < colors.size(); ++i)
        pixels_[i] = Stored(ToColor32(colors[i]));
    return true;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (!HoldsPixels("SetPixels32", colors.size()))
        return false;
    for (std::size_t i = 0; i < colors.size(); ++i)
        pixels_[i] = Stored(colors[i]);
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    const int channels = format_ == TextureFormat::RGB24 ? 3 : 4;
    image.format = channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;

    std::vector<std::uint8_t> packed;
    packed.reserve(pixels_.size() * static_cast<std::size_t>(channels));
    for (Color32 c : pixels_) {
        packed.push_back(c.r);
        packed.push_back(c.g);
        packed.push_back(c.b);
        if (channels == 4)
            packed.push_back(c.a);
    }
    // A negative stride tells libpng our rows run bottom-up; PNG rows run top-down.
    const png_int_32 stride = -static_cast<png_int_32>(width_ * channels);
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, packed.data(), stride, nullptr)) {
        LogError(std::string("Texture2D::EncodeToPNG - ") + image.message);
        png_image_free(&image);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, packed.data(), stride, nullptr)) {
        LogError(std::string("Texture2D::EncodeToPNG - ") + image.message);
        png_image_free(&image);
        return {};
    }
    out.resize(size);
    png_image_free(&image);
    return out;
}

std::size_t Texture2D::MaxPngBytes(int width, int height) {
    // Stored without any compression a row is a filter byte and four bytes a pixel; zlib adds a few
    // bytes a block, and chunk framing and a little text fit in the slack.
    const std::size_t raw = static_cast<std::size_t>(std::max(1, height)) *
                            (1 + 4 * static_cast<std::size_t>(std::max(1, width)));
    return raw + raw / 64 + (std::size_t{64} << 10);
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) {
    return LoadImage(bytes.data(), bytes.size());
}

bool Texture2D::LoadImage(const std::uint8_t* data, std::size_t size) {
    return LoadImage(data, size, kMaxSide, kMaxSide);
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes, int maxWidth, int maxHeight) {
    return LoadImage(bytes.data(), bytes.size(), maxWidth, maxHeight);
}

bool Texture2D::PngSize(const std::vector<std::uint8_t>& bytes, int* width, int* height) {
    // The header chunk comes first: signature, length 13, "IHDR", width, height (big-endian).
    if (bytes.size() < 24 || png_sig_cmp(bytes.data(), 0, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    const png_uint_32 w = png_get_uint_32(bytes.data() + 16);
    const png_uint_32 h = png_get_uint_32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > PNG_UINT_31_MAX || h > PNG_UINT_31_MAX)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool Texture2D::LoadImage(const std::uint8_t* data, std::size_t size, int maxWidth, int maxHeight) {
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0 || maxWidth < 1 || maxHeight < 1 ||
        !ChunksFit(data, size))
        return false;
    ReadStructs rs;
    rs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (rs.png == nullptr)
        return false;
    rs.info = png_create_info_struct(rs.png);
    if (rs.info == nullptr)
        return false;
    // No picture of ours carries more than a little text beside its pixels: a chunk that claims more
    // than kMaxChunkBytes (a forged length, a zip bomb in a compressed text) is refused before libpng
    // allocates for it, and a header beyond the caller's size before any row is read.
    png_set_user_limits(rs.png, static_cast<png_uint_32>(maxWidth), static_cast<png_uint_32>(maxHeight));
    png_set_chunk_malloc_max(rs.png, kMaxChunkBytes);
    png_set_chunk_cache_max(rs.png, kMaxAncillaryChunks);
    MemoryReader reader{data, size, 0};
    png_set_read_fn(rs.png, &reader, ReadFromMemory);

    png_uint_32 w = 0, h = 0;
    bool alpha = false;
    if (!ReadHeader(rs.png, rs.info, &w, &h, &alpha))
        return false;

    std::vector<std::uint8_t> buffer;
    std::vector<png_bytep> rows;
    try {
        buffer.resize(static_cast<std::size_t>(w) * h * 4);
        rows.resize(h);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The file's first row is the top of the picture, which is our last row.
    for (png_uint_32 i = 0; i < h; ++i)
        rows[i] = buffer.data() + static_cast<std::size_t>(h - 1 - i) * w * 4;
    if (!ReadRows(rs.png, rows.data()))
        return false;

    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* p = buffer.data() + i * 4;
        pixels[i] = {p[0], p[1], p[2], p[3]};
    }
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    format_ = alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    pixels_ = std::move(pixels);
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadPNGFile(const std::filesystem::path& path, int maxSide) {
    // Only a regular file no larger than such a picture can be is read (the caller says what failed).
    auto bytes = AtomicFile::Read(path.string(), nullptr, MaxPngBytes(maxSide, maxSide));
    if (!bytes)
        return nullptr;
    auto tex = std::make_shared<Texture2D>(1, 1);
    if (!tex->LoadImage(bytes->data(), bytes->size(), maxSide, maxSide))
        return nullptr;
    tex->name = path.stem().string();
    return tex;
}

bool Texture2D::fullyClear() const {
    if (clearRevision_ != revision_) {
        clearRevision_ = revision_;
        clear_ = std::all_of(pixels_.begin(), pixels_.end(), [](const Color32& c) { return c.a == 0; });
    }
    return clear_;
}

}  // namespace engine
