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

// Holds what the tests share: one way to start the executable and a scratch directory. GoogleTest
// builds a new fixture object for each test, so each one constructs its own dir_.
class LatheLab : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::is_directory(dir_.path())); }

    // Returns the whole result without judging it. The exit status is left to the caller because
    // the error tests expect 2 where the others expect 0.
    ProgramRun Lab(const std::string& args, const std::string& input) {
        ProgramRun::Options options;
        options.input = input;
        return ProgramRun::Run(LATHE_LAB_PATH, args, dir_.path(), options);
    }

    test_support::TempDir dir_{"lathe-lab"};
};

// Reads each number as a double and then narrows it to float, for the request as well as for the
// program's output, so both sides of a comparison round the same way. An empty array gives an
// empty contour. Each point must hold at least two numbers, since the const operator[] does not
// check for the end of the array.
Contour ToContour(const json& j) {
    Contour c;
    for (const json& p : j) {
        c.push_back({static_cast<float>(p[0].get<double>()), static_cast<float>(p[1].get<double>())});
    }
    return c;
}

// Stricter than comparing floats: 0.0 and -0.0 differ here, while a NaN matches a NaN with the
// same bits. Comparing the sizes first keeps b[i] inside its list.
bool SameBits(const Contour& a, const Contour& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::bit_cast compiles only while a point is trivially copyable and exactly 8 bytes, so
        // a third coordinate in the point type would stop the build here.
        if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) {
            return false;
        }
    }
    return true;
}

TEST_F(LatheLab, NotchOnTheDefaultBlank) {
    // With no size in the request the wood is 4 wide and 1 deep. The chisel's sides at x = -0.25
    // and 0.25 cross the underside y = -1 and its top stays at -0.5, so four points appear between
    // the two lower corners.
    const ProgramRun r = Lab("cut", R"({"cuts": [[[-0.25,-3],[-0.25,-0.5],[0.25,-0.5],[0.25,-3]]]})");
    ASSERT_EQ(r.status, 0) << r.err;
    const json out = json::parse(r.out);
    ASSERT_EQ(out["steps"].size(), 1u);
    EXPECT_EQ(out["steps"][0]["cut"], true);
    // Exact comparison works because these coordinates are all exact in binary, and nlohmann
    // compares an integer -2 equal to a float -2.0.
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

    // One WoodProfile lives through the whole loop, since each step cuts what the previous one
    // left. Its Size stays at the default, 2 by 1 as in the request.
    WoodProfile wood;
    wood.placement = {0.5f, 0.25f};
    wood.contour = ToContour(request["profile"]);
    int cuts = 0;
    int pieces = 0;
    for (std::size_t i = 0; i < request["cuts"].size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        Contour chisel = ToContour(request["cuts"][i]);
        // Chisels are in world coordinates. The second one peaks at y = -3, while the wood reaches
        // down only to -1 + 0.25 = -0.75, so that step has nothing to remove.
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

// The chisel pushed straight up in steps into its own pocket (recorded in the game): the walk refuses
// both steps, the cycle cuts them through the polygon difference, as in the game.
TEST_F(LatheLab, SteppedPlungeIntoTheOwnPocketCuts) {
    // Placement raises the wood by 1.6, so the first chisel's top at 1.03926 is -0.56074 in
    // profile coordinates, about 0.03 past the pocket's -0.59074; the second reaches -0.29. The
    // chisel's sides lie less than 0.0002 outside the pocket's walls, so the outlines nearly
    // coincide there.
    const ProgramRun r = Lab(
        "cut",
        R"({"size":[2.2,0.9],"placement":[0.0,1.6],"profile":[[-2.20000005,0.0],[-2.20000005,-0.899999976],[1.41352558,-0.900000036],[1.45863295,-0.757140398],[1.57273293,-0.635540485],[1.73333299,-0.590740442],[1.89393306,-0.635540485],[2.00803304,-0.757140398],[2.0531404,-0.900000036],[2.20000005,-0.899999976],[2.20000005,0.0]],"cuts":[[[1.41333294,-1.27074027],[1.41333294,0.729259729],[1.43013299,0.793759823],[1.45863295,0.872859716],[1.50733304,0.941459656],[1.57273293,0.994459629],[1.64993298,1.02785969],[1.73333299,1.03925967],[1.816733,1.02785969],[1.89393306,0.994459629],[1.95933294,0.941459656],[2.00803304,0.872859716],[2.03653288,0.793759823],[2.05333304,0.729259729],[2.05333304,-1.27074027]],[[1.41333294,-1.0],[1.41333294,1.0],[1.43013299,1.06450009],[1.45863295,1.14359999],[1.50733304,1.21219993],[1.57273293,1.2651999],[1.64993298,1.29859996],[1.73333299,1.30999994],[1.816733,1.29859996],[1.89393306,1.2651999],[1.95933294,1.21219993],[2.00803304,1.14359999],[2.03653288,1.06450009],[2.05333304,1.0],[2.05333304,-1.0]]]})");
    ASSERT_EQ(r.status, 0) << r.err;
    const json out = json::parse(r.out);
    ASSERT_EQ(out["steps"].size(), 2u);
    EXPECT_EQ(out["steps"][0]["cut"], true);
    EXPECT_EQ(out["steps"][1]["cut"], true);
}

// A zigzag chisel outline of `points` points across the default blank.
std::string Zigzag(int points) {
    // The first and last points are added outside the loop, which therefore runs points - 2 times.
    // Its x goes from -1.9 at i = 0 to 1.9 at i = points - 3, and y alternates around the blank's
    // underside at -1. Needs at least 4 points: with 3 the division would be 0 by 0.
    std::string c = "[[-2.5, -3]";
    for (int i = 0; i < points - 2; ++i) {
        c += ", [" + std::to_string(-1.9 + 3.8 * i / (points - 3)) + (i % 2 == 0 ? ", -0.5]" : ", -1.5]");
    }
    return c + ", [2.5, -3]]";
}

TEST_F(LatheLab, BadRequestsAreNamedAndExitTwo) {
    struct Case {
        std::string input;
        std::string mentions;
        std::string command = "cut";
    };
    // 1e39 fits a double but not a 32-bit float, whose limit is about 3.4e38; 1e400 is too large
    // even for a double. 17 << 20 spaces are 17 MiB, one more than the cap.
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
        // Finite but beyond any lathe: 3e38 once made the cut run for hours on this profile.
        {R"({"profile": [[1, 0], [0, 0], [0, -1], [0, 0], [0, -1], [0, 0], [0, -1], [0, 0], [0, -1],
             [0, 0], [0, -1], [0, 0], [0, -1], [0, 0], [0, -1], [0, 0], [0, -1], [0, 0], [0, -1]],
             "cuts": [[[3e38, 1], [0, -1], [0, 0]]]})",
         "cuts[0][0]: coordinates beyond"},
        {R"({"cuts": [], "placement": [0, -10001]})", "placement: coordinates beyond"},
        {R"({"cuts": [], "profile": [[-20000, 0], [0, -1], [1, 0]]})", "profile[0]: coordinates beyond"},
        // 20,000 points once took seconds; no chisel has more than a few dozen.
        {"{\"cuts\": [" + Zigzag(20000) + "]}", "cuts[0]: 20000 points"},
        // A mesh or a blade of millions of points once took gigabytes.
        {"{\"profile\": " + Zigzag(1001) + "}", "profile: 1001 points", "mesh"},
        {"{\"tip\": " + Zigzag(1001) + "}", "tip: 1001 points", "blade"},
        // Standard input is read up to the cap, never without end.
        {std::string(17 << 20, ' '), "longer than 16 MiB", "mesh"},
        {std::string(17 << 20, ' '), "longer than 16 MiB"},
    };
    for (const Case& c : cases) {
        // Cut to 200 characters because some inputs run to megabytes and the trace is printed with
        // every failure.
        SCOPED_TRACE(c.command + " " + c.input.substr(0, 200));
        const ProgramRun r = Lab(c.command, c.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // The first newline must also be the last character. Empty text would pass this line, as
        // npos equals size() - 1 for size 0, so the search for c.mentions above is what proves
        // there is a message.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

TEST_F(LatheLab, HelpAndCommandErrors) {
    const ProgramRun help = Lab("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("lathe-lab cut"), std::string::npos);
    EXPECT_EQ(Lab("", "").status, 2);
    EXPECT_EQ(Lab("carve", "").status, 2);
    // An empty list of cuts is a valid request, unlike a missing one. The output is compared after
    // parsing, so its spacing does not matter.
    const ProgramRun empty = Lab("cut", R"({"cuts": []})");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(json::parse(empty.out), json::parse(R"({"steps": []})"));
}

}  // namespace
}  // namespace lathe
