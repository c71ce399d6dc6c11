/*
 * Samples a paint function into an 8-bit RGBA buffer in the constructor, then hands that buffer to
 * libpng on request. The paint is not called again after construction, so writing never redraws.
 * Both steps rely on the same layout: rows from the top, four bytes a pixel, no padding.
 */
#include "Canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace icons {

namespace {
// Highlights can push a channel above 1, so the clamp keeps the cast in range; 0.5 becomes 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Canvas::Canvas(int size, const Paint& paint) : size_(size), rgba_(static_cast<std::size_t>(size) * size * 4) {
    const int grid = size <= 64 ? 8 : 4;  // samples per pixel side
    const float pixel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Premultiplied sums, so a half-covered pixel keeps the colour of what covers it.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < grid; ++sy)
                for (int sx = 0; sx < grid; ++sx) {
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / grid) * pixel;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / grid) * pixel;
                    const Rgba c = paint(u, v, pixel);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            std::uint8_t* out = rgba_.data() + (static_cast<std::size_t>(y) * size + x) * 4;
            const float n = static_cast<float>(grid * grid);
            // Dividing by the summed alpha undoes the premultiplying, and the test avoids 0/0 on
            // an empty pixel. With 16 of 64 samples opaque red, red is 16/16, stored as 255, and
            // alpha 16/64, stored as 64.
            out[0] = a > 0 ? Byte(r / a) : 0;
            out[1] = a > 0 ? Byte(g / a) : 0;
            out[2] = a > 0 ? Byte(b / a) : 0;
            out[3] = Byte(a / n);
        }
}

bool Canvas::WritePng(const std::string& path, std::string& error) const {
    png_image image;
    // libpng's simplified API expects a zeroed struct with a null opaque pointer.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size_);
    image.height = static_cast<png_uint_32>(size_);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba_.data(), size_ * 4, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    return true;
}

}  // namespace icons
