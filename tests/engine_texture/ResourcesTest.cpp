/*
 * Checks how the pictures in a folder become a list of named sprites: their order, the skipping of
 * files that do not decode, the default rect and pivot, and the size limit. The fixture makes an
 * Imgs folder under a temporary root and points Resources at it; each test then writes its files
 * and loads them by folder name. Root and limit are set through static calls, so the test that
 * lowers the limit also puts it back.
 */
#include "engine/Resources.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::Color;
using engine::Resources;
using engine::Sprite;
using engine::Texture2D;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "Imgs");
        Resources::SetRoot(root_);
    }

    void WritePng(const std::string& name, int w, int h) {
        Texture2D tex(w, h);
        tex.SetPixel(0, 0, Color::black());
        auto bytes = tex.EncodeToPNG();
        // Binary mode keeps the stream from translating newline bytes inside the PNG data.
        std::ofstream(root_ / "Imgs" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    test_support::TempDir dir_{"resources"};
    // Refers to the path held by dir_, so it must stay declared after it: members are initialised
    // in declaration order.
    const std::filesystem::path& root_ = dir_.path();
};

}  // namespace

TEST_F(ResourcesTest, LoadAllSortsByteWiseAndSkipsWhatDoesNotDecode) {
    WritePng("b_two.png", 2, 3);
    WritePng("B_upper.png", 4, 4);  // 'B' sorts before 'a' byte by byte
    WritePng("a_one.png", 5, 1);
    WritePng("10_ten.png", 1, 1);
    WritePng("9_nine.png", 1, 2);  // '1' < '9': "10" comes first
    std::ofstream(root_ / "Imgs" / "broken.png") << "not a picture";
    std::ofstream(root_ / "Imgs" / "notes.txt") << "ignored";

    test_support::LogCapture log;
    auto sprites = Resources::LoadAll<Sprite>("Imgs");
    const std::vector<std::string> errors = log.Errors();
    // One error for two unusable files: broken.png is reported, while notes.txt is passed over
    // silently.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.png"), std::string::npos) << errors[0];

    std::vector<std::string> names;
    for (const auto& s : sprites)
        names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"10_ten", "9_nine", "B_upper", "a_one", "b_two"}));

    // Index 4 is b_two in the sorted list; its unequal sides, 2 by 3, would expose swapped width
    // and height.
    const auto& two = *sprites[4];
    ASSERT_TRUE(two.texture());
    EXPECT_EQ(two.texture()->width(), 2);
    EXPECT_EQ(two.texture()->height(), 3);
    EXPECT_EQ(two.rect(), engine::Rect(0, 0, 2, 3));
    EXPECT_EQ(two.pivot(), engine::Vector2(0.5f, 0.5f));
}

TEST_F(ResourcesTest, MissingOrEmptyFolderGivesEmptyList) {
    EXPECT_TRUE(Resources::LoadAllSprites("Imgs").empty());
    EXPECT_TRUE(Resources::LoadAllSprites("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, PicturesBeyondTheGamesSizeAreSkippedAsUndecodable) {
    WritePng("small.png", 25, 25);
    // One side over the limit is enough: 300 exceeds 256 although the height is only 2.
    WritePng("wide.png", 300, 2);
    Resources::SetMaxPictureSide(256);
    test_support::LogCapture log;
    auto sprites = Resources::LoadAll<Sprite>("Imgs");
    Resources::SetMaxPictureSide(0);  // back to the engine's own limit
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->name, "small");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("wide.png"), std::string::npos);
    // With the limit lifted the wide picture loads too, so the earlier refusal was not remembered.
    EXPECT_EQ(Resources::LoadAll<Sprite>("Imgs").size(), 2u);
}
