// lathe-lab through the real executable: the request goes in on standard input, the steps come out.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "lathe/WoodProfile.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace lathe {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using test_support::ProgramRun;

class LatheLab : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::is_directory(dir_.path())); }

    ProgramRun Lab(const std::string& args, const std::string& input) {
        ProgramRun::Options options;
        options.input = input;
        return ProgramRun::Run(LATHE_LAB_PATH, args, dir_.path(), options);
    }

    test_support::TempDir dir_{"lathe-lab"};
};

Contour ToContour(const json& j) {
    Contour c;
    for (const json& p : j) {
        c.push_back({static_cast<float>(p[0].get<double>()), static_cast<float>(p[1].get<double>())});
    }
    return c;
}

bool SameBits(const Contour& a, const Contour& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) {
            return false;
        }
    }
    return true;
}

TEST_F(LatheLab, NotchOnTheDefaultBlank) {
    const ProgramRun r = Lab("cut", R"({"cuts": [[[-0.25,-3],[-0.25,-0.5],[0.25,-0.5],[0.25,-3]]]})");
    ASSERT_EQ(r.status, 0) << r.err;
    const json out = json::parse(r.out);
    ASSERT_EQ(out["steps"].size(), 1u);
    EXPECT_EQ(out["steps"][0]["cut"], true);
    EXPECT_EQ(
        out["steps"][0]["profile"],
        json::parse(
            "[[-2, 0], [-2, -1], [-0.25, -1], [-0.25, -0.5], [0.25, -0.5], [0.25, -1], [2, -1], [2, 0]]"));
    EXPECT_TRUE(out["steps"][0]["pieces"].empty());
}

// Several steps in a row, with size, placement and a starting profile given: every printed float
// reads back as exactly the 32-bit float the cut computed in-process.
TEST_F(LatheLab, StepsMatchTheLibraryBitForBit) {
    const json request = json::parse(R"({
        "size": [2, 1], "placement": [0.5, 0.25],
        "profile": [[-2, 0], [-2, -0.9], [1.3, -1], [2, -0.8], [2, 0]],
        "cuts": [[[-0.3,-3],[-0.3,-0.2],[0.1,-0.55],[0.2,-3]],
                 [[-0.3,-3],[-0.3,-3.2],[0.2,-3.2],[0.2,-3]],
                 [[1.6,-3],[1.6,0.3],[1.8,-0.6],[1.9,-3]],
                 [[1.3,-3],[1.3,-0.9],[1.4,-0.1],[1.5,-3]]]})");
    const ProgramRun r = Lab("cut", request.dump());
    ASSERT_EQ(r.status, 0) << r.err;
    const json out = json::parse(r.out);
    ASSERT_EQ(out["steps"].size(), request["cuts"].size());

    WoodProfile wood;
    wood.placement = {0.5f, 0.25f};
    wood.contour = ToContour(request["profile"]);
    int cuts = 0;
    int pieces = 0;
    for (std::size_t i = 0; i < request["cuts"].size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        Contour chisel = ToContour(request["cuts"][i]);
        const bool cut = wood.CutCycle(chisel);
        const json& step = out["steps"][i];
        EXPECT_EQ(step["cut"].get<bool>(), cut);
        EXPECT_TRUE(SameBits(ToContour(step["profile"]), wood.contour)) << step["profile"];
        const std::size_t expectedPieces = cut ? wood.contour_DEL.size() : 0;
        ASSERT_EQ(step["pieces"].size(), expectedPieces);
        for (std::size_t k = 0; k < expectedPieces; ++k) {
            EXPECT_TRUE(SameBits(ToContour(step["pieces"][k]), wood.contour_DEL[k]));
        }
        cuts += cut ? 1 : 0;
        pieces += static_cast<int>(expectedPieces);
    }
    // The request covers removing, rejecting and severing.
    EXPECT_GE(cuts, 2);
    EXPECT_LT(cuts, 4);
    EXPECT_GE(pieces, 1);
}

TEST_F(LatheLab, BadRequestsAreNamedAndExitTwo) {
    struct Case {
        std::string input;
        std::string mentions;
    };
    const Case cases[] = {
        {"{\"cuts\": [", "malformed JSON"},
        {"", "malformed JSON"},
        {"[1, 2]", "JSON object"},
        {R"({"size": [2, 1]})", "cuts"},
        {R"({"cuts": {}})", "cuts"},
        {R"({"cuts": [[[0, 1, 2]]]})", "cuts[0][0]"},
        {R"({"cuts": [[[0, "1"]]]})", "cuts[0][0][1]"},
        {R"({"cuts": [], "size": [2]})", "size"},
        {R"({"cuts": [], "size": [0, 1]})", "size"},
        {R"({"cuts": [], "placement": [1e39, 0]})", "placement[0]"},
        {R"({"cuts": [], "profile": [[0, 0], [1e400, 0]]})", "1e400"},
        {R"({"cuts": [], "profil": []})", "profil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun r = Lab("cut", c.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

TEST_F(LatheLab, HelpAndCommandErrors) {
    const ProgramRun help = Lab("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("lathe-lab cut"), std::string::npos);
    EXPECT_EQ(Lab("", "").status, 2);
    EXPECT_EQ(Lab("carve", "").status, 2);
    const ProgramRun empty = Lab("cut", R"({"cuts": []})");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(json::parse(empty.out), json::parse(R"({"steps": []})"));
}

}  // namespace
}  // namespace lathe
