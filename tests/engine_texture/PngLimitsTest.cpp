// Forged pictures: a header or a chunk that claims far more than the file holds is refused before the
// decoder takes memory for it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "engine/Texture2D.h"
#include "engine_texture/ForgedPng.h"

using engine::Texture2D;

namespace {

// The most this process has ever held, in megabytes.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

TEST(PngLimits, ForgedPicturesAreRefusedBeforeTheirMemoryIsTaken) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int maxSide;
    };
    std::vector<Case> cases;
    cases.push_back({"a text chunk that claims 2 GB", forged_png::HugeTextChunk(), Texture2D::kMaxSide});
    cases.push_back({"8192x8192 in a few kilobytes", forged_png::Blank(8192, 8192), Texture2D::kMaxSide});
    cases.push_back({"4096x4096 against a 25x25 level", forged_png::Blank(4096, 4096), 25});
    EXPECT_EQ(cases[0].bytes.size(), 89u);
    EXPECT_LT(cases[1].bytes.size(), 10u * 1024);
    const long before = PeakMegabytes();
    for (const Case& c : cases) {
        Texture2D tex(2, 3);
        EXPECT_FALSE(tex.LoadImage(c.bytes, c.maxSide, c.maxSide)) << c.what;
        EXPECT_EQ(tex.width(), 2) << c.what;
        EXPECT_LT(PeakMegabytes() - before, 48) << c.what;
    }
}

TEST(PngLimits, PicturesWithinTheLimitsDecode) {
    Texture2D tex(1, 1);
    ASSERT_TRUE(tex.LoadImage(forged_png::Blank(25, 17), 25, 17));
    EXPECT_EQ(tex.width(), 25);
    EXPECT_EQ(tex.height(), 17);
    EXPECT_EQ(tex.GetPixel32(24, 16), (engine::Color32{0, 0, 0, 255}));
    EXPECT_FALSE(tex.LoadImage(forged_png::Blank(25, 17), 24, 17));
    int w = 0, h = 0;
    ASSERT_TRUE(Texture2D::PngSize(forged_png::Blank(8192, 40), &w, &h));
    EXPECT_EQ(w, 8192);
    EXPECT_EQ(h, 40);
    EXPECT_FALSE(Texture2D::PngSize({'n', 'o'}, &w, &h));
    // The file-size cap holds a picture of that size stored without compression.
    Texture2D noisy(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noisy.SetPixel32(x, y,
                             {static_cast<unsigned char>(x * 97 + y * 31), static_cast<unsigned char>(x ^ y),
                              static_cast<unsigned char>(x * y), static_cast<unsigned char>(255 - x)});
    EXPECT_LE(noisy.EncodeToPNG().size(), Texture2D::MaxPngBytes(64, 64));
}

}  // namespace
