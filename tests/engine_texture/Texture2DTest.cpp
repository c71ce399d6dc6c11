/*
 * Checks that textures survive PNG encoding and decoding pixel for pixel, that row zero is the
 * bottom row, that damaged files are refused without touching the texture, and how pixel access
 * treats odd coordinates and arrays of the wrong size. Pattern supplies the pictures for the round
 * trip and the damage test; the other tests set their pixels by hand.
 */
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;

namespace {

// A picture where every pixel differs from its neighbours, so a flipped, shifted or reordered
// decode cannot pass.
Texture2D Pattern(int w, int h, TextureFormat format) {
    Texture2D tex(w, h, format);
    // The casts keep the low 8 bits, so values wrap: at (12, 12) red is 12 * 37 + 12 = 456, stored
    // as 200.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex.SetPixel32(
                x, y,
                Color32{static_cast<unsigned char>(x * 37 + y), static_cast<unsigned char>(y * 53 + 7),
                        static_cast<unsigned char>((x * y) ^ 0x5a),
                        static_cast<unsigned char>(255 - x * 11 - y * 3)});
    return tex;
}

}  // namespace

TEST(Texture2D, PngRoundTripKeepsExactPixels) {
    struct Case {
        int w, h;
        TextureFormat format;
    };
    // Odd widths make RGB24 rows of 9 and 39 bytes, not multiples of 4, so a mistake in row
    // padding would shift the pixels.
    for (Case c : {Case{1, 1, TextureFormat::RGBA32}, Case{7, 3, TextureFormat::RGBA32},
                   Case{3, 11, TextureFormat::RGB24}, Case{13, 13, TextureFormat::RGB24}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Texture2D src = Pattern(c.w, c.h, c.format);
        std::vector<std::uint8_t> png = src.EncodeToPNG();
        ASSERT_FALSE(png.empty());

        // Starts at a size that no case uses, so the checks below show that LoadImage takes the
        // size from the file.
        Texture2D dst(2, 2);
        ASSERT_TRUE(dst.LoadImage(png));
        EXPECT_EQ(dst.width(), c.w);
        EXPECT_EQ(dst.height(), c.h);
        EXPECT_EQ(dst.format(), c.format);
        EXPECT_EQ(dst.GetPixels32(), src.GetPixels32());
    }
}

TEST(Texture2D, RowZeroIsTheBottomOfTheFile) {
    // A 1x2 picture: red at the bottom, blue on top. A PNG lists the top row first.
    Texture2D tex(1, 2, TextureFormat::RGB24);
    tex.SetPixel(0, 0, Color::red());
    tex.SetPixel(0, 1, Color::blue());
    std::vector<std::uint8_t> png = tex.EncodeToPNG();
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.GetPixel(0, 0), Color::red());
    EXPECT_EQ(back.GetPixel(0, 1), Color::blue());
}

TEST(Texture2D, DamagedPngIsRefusedAndLeavesTextureWhole) {
    std::vector<std::uint8_t> good = Pattern(9, 9, TextureFormat::RGBA32).EncodeToPNG();
    // The slices below reach 40 bytes in from the start and 20 back from the end; a file that is
    // too short would make them invalid ranges.
    ASSERT_GT(good.size(), 60u);

    std::vector<std::vector<std::uint8_t>> bad;
    bad.push_back({});                                 // nothing
    bad.push_back({good.begin(), good.begin() + 8});   // signature only
    // The signature takes 8 bytes and the IHDR chunk 25, so 40 bytes end 7 bytes into the next
    // chunk.
    bad.push_back({good.begin(), good.begin() + 40});  // header only
    // The closing IEND chunk is 12 bytes long. Dropping 20 also takes the CRC and the last 4 data
    // bytes of the chunk before it, while dropping 12 leaves that chunk complete.
    bad.push_back({good.begin(), good.end() - 20});    // cut inside the data
    bad.push_back({good.begin(), good.end() - 12});    // no end chunk
    std::vector<std::uint8_t> flipped = good;          // damaged image data
    // Starting at 45 keeps the signature and IHDR, the first 33 bytes, intact, so the damage only
    // shows once later chunks are read.
    for (std::size_t i = 45; i < flipped.size() - 20; i += 3)
        flipped[i] ^= 0xff;
    bad.push_back(flipped);
    bad.push_back({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});

    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        // Size and format both differ from the 9x9 RGBA32 source, so a partly applied load would
        // show.
        Texture2D tex = Pattern(4, 5, TextureFormat::RGB24);
        const std::vector<Color32> before = tex.GetPixels32();
        EXPECT_FALSE(tex.LoadImage(bad[i]));
        EXPECT_EQ(tex.width(), 4);
        EXPECT_EQ(tex.height(), 5);
        EXPECT_EQ(tex.format(), TextureFormat::RGB24);
        EXPECT_EQ(tex.GetPixels32(), before);
    }
}

TEST(Texture2D, PixelAccessAndApply) {
    Texture2D rgb(3, 2, TextureFormat::RGB24);
    rgb.SetPixel(1, 1, Color(1.0f, 0.5f, 0.0f, 0.2f));
    // 0.5 * 255 = 127.5 is stored as 128, so the conversion rounds rather than truncates.
    EXPECT_EQ(rgb.GetPixel32(1, 1), (Color32{255, 128, 0, 255}));  // no alpha channel: opaque
    // x = 7 clamps to 2 and y = -3 to 0.
    EXPECT_EQ(rgb.GetPixel32(7, -3), rgb.GetPixel32(2, 0));        // reads clamp to the edge
    rgb.SetPixel(9, 9, Color::white());                            // writes outside are ignored

    Texture2D rgba(2, 2);
    // Three colours for four pixels are refused as a whole; no pixel is written.
    EXPECT_FALSE(rgba.SetPixels(std::vector<Color>(3, Color::white())));
    EXPECT_EQ(rgba.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    ASSERT_TRUE(rgba.SetPixels(std::vector<Color>(4, Color(0, 0, 0, 0.5f))));
    EXPECT_EQ(rgba.GetPixel32(1, 1).a, 128);

    // Read after SetPixels, so only Apply can account for the rise.
    const auto rev = rgba.revision();
    rgba.Apply();
    EXPECT_GT(rgba.revision(), rev);
}
