// lathe-lab mesh and blade through the real executable: the game's buffers as JSON, the counts, the
// OBJ and STL exports, and bad requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using test_support::ProgramRun;
using test_support::TempDir;

// Each test runs the built executable once or more and judges it by exit status, standard output,
// standard error and the files it leaves. googletest constructs the fixture anew for each test, so
// dir_ is not carried over from one test to the next.
class LatheLabSolids : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so no export is tried without a folder to hold
    // it.
    void SetUp() override { ASSERT_TRUE(fs::is_directory(dir_.path())); }

    // args is a piece of shell command line, not a list of arguments: callers quote their file
    // names, and one bad request below relies on $(printf ...) being expanded.
    ProgramRun Lab(const std::string& args, const std::string& input) {
        ProgramRun::Options options;
        options.input = input;
        return ProgramRun::Run(LATHE_LAB_PATH, args, dir_.path(), options);
    }

    TempDir dir_{"lathe-lab-mesh"};
};

// Half a cross-section, x along the axis and y as minus the radius: a bar of radius 1 with a
// groove of radius 0.5 between x = -0.25 and 0.25.
const char* kNotch =
    R"({"profile": [[-2, 0], [-2, -1], [-0.25, -1], [-0.25, -0.5], [0.25, -0.5], [0.25, -1], [2, -1], [2, 0]]})";

TEST_F(LatheLabSolids, MeshCounts) {
    struct Case {
        const char* request;
        const char* expected;
    };
    // A ring has 18 vertices and each end has one centre. The notch has 6 points off the axis, all
    // of them hard corners that need a second ring, so 2 + 18 * (6 + 6) = 218 vertices. Its two
    // end fans give 36 triangles and its five bands 36 each; only the two bands at full radius
    // count as surface, hence 72 there and 36 + 3 * 36 = 144 cut. With size [2, 2] the same radius
    // 1 lies below the blank's surface, so its band moves to the cut list.
    const Case cases[] = {
        {"{}", R"({"vertex_count": 74, "triangle_counts": [36, 36]})"},
        {kNotch, R"({"vertex_count": 218, "triangle_counts": [144, 72]})"},
        {R"({"profile": [[-2, 0], [0, -1], [2, 0]]})", R"({"vertex_count": 38, "triangle_counts": [36, 0]})"},
        {R"({"size": [2, 2], "profile": [[-2, 0], [-2, -1], [2, -1], [2, 0]]})",
         R"({"vertex_count": 74, "triangle_counts": [72, 0]})"},
        {R"({"profile": []})", R"({"vertex_count": 0, "triangle_counts": [0, 0]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const ProgramRun r = Lab("mesh --counts", c.request);
        ASSERT_EQ(r.status, 0) << r.err;
        // Both sides are parsed, so key order and spacing do not matter, but an extra or missing
        // key fails.
        EXPECT_EQ(json::parse(r.out), json::parse(c.expected));
    }
}

TEST_F(LatheLabSolids, MeshPrintsTheExactBuffers) {
    const ProgramRun r = Lab("mesh", R"({"size": [2, 1]})");
    ASSERT_EQ(r.status, 0) << r.err;
    const json doc = json::parse(r.out);
    // The sizes are asserted before anything is indexed, because reading past the end of a const
    // json array is undefined.
    ASSERT_EQ(doc["vertices"].size(), 74u);
    ASSERT_EQ(doc["submeshes"].size(), 2u);
    const json& sub0 = doc["submeshes"][0];
    ASSERT_EQ(sub0.size(), 36u * 3);
    // The left fan turns about centre 0 and its ring starts at index 2. The last triangle closes
    // the right fan about centre 1, from the final vertex 73 back to 56, the first of its ring.
    EXPECT_EQ(json(std::vector<int>(sub0.begin(), sub0.begin() + 6)), json::parse("[0, 3, 2, 0, 4, 3]"));
    EXPECT_EQ(json(std::vector<int>(sub0.end() - 3, sub0.end())), json::parse("[1, 73, 56]"));
    EXPECT_EQ(doc["submeshes"][1].size(), 36u * 3);
    // Nine significant digits read back as the very float the game computed.
    const float y = doc["vertices"][3][1].get<float>();
    // Vertex 3 is the second of the first ring, one step of 360 / 18 = 20 degrees round. The
    // comparison is exact on purpose: a tolerance would hide digits lost in printing.
    EXPECT_EQ(y, -static_cast<float>(std::cos(20.0 * M_PI / 180.0)));
}

TEST_F(LatheLabSolids, MeshExportsObjAndStl) {
    const fs::path obj = dir_ / "piece.obj";
    const fs::path stl = dir_ / "piece.stl";
    const ProgramRun r =
        Lab("mesh --counts --obj '" + obj.string() + "' --stl '" + stl.string() + "'", kNotch);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["vertex_count"], 218);

    std::istringstream lines(TempDir::ReadText(obj));
    int v = 0, vn = 0, f = 0;
    std::vector<std::string> groups;
    std::string firstFace;
    for (std::string line; std::getline(lines, line);) {
        // The space in the prefix keeps "vn " lines out of the vertex count; rfind with position 0
        // matches only at the start of the line.
        if (line.rfind("v ", 0) == 0) {
            ++v;
        } else if (line.rfind("vn ", 0) == 0) {
            ++vn;
        } else if (line.rfind("f ", 0) == 0) {
            if (f++ == 0) {
                firstFace = line;
            }
        } else if (line.rfind("g ", 0) == 0) {
            groups.push_back(line.substr(2));
        }
    }
    EXPECT_EQ(v, 218);
    EXPECT_EQ(vn, 218);
    // Both groups together: 144 cut and 72 surface triangles.
    EXPECT_EQ(f, 216);
    EXPECT_EQ(groups, (std::vector<std::string>{"cut", "surface"}));
    EXPECT_EQ(firstFace, "f 1//1 4//4 3//3");  // 1-based, same winding

    const std::string bytes = TempDir::ReadText(stl);
    // Binary STL has an 80-byte header, a 4-byte count and 50 bytes per triangle, here 10884
    // bytes. Asserting the size first keeps the copies below inside the buffer.
    ASSERT_EQ(bytes.size(), 84u + 50u * 216u);
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    EXPECT_EQ(count, 216u);
    float normal[3];
    std::memcpy(normal, bytes.data() + 84, sizeof normal);  // the left end face looks along -x
    EXPECT_NEAR(normal[0], -1.0f, 1e-6f);
    EXPECT_NEAR(normal[1], 0.0f, 1e-6f);
    EXPECT_NEAR(normal[2], 0.0f, 1e-6f);
}

TEST_F(LatheLabSolids, BladeOutlineReachAndBuffers) {
    const ProgramRun r = Lab("blade", R"({"tip": [[0, 3]]})");
    ASSERT_EQ(r.status, 0) << r.err;
    const json doc = json::parse(r.out);
    EXPECT_EQ(doc["outline"], json::parse("[[-0.5, 0], [-0.5, 2], [0, 3], [0.5, 2], [0.5, 0]]"));
    EXPECT_EQ(doc["maxY"].get<float>(), 3.0f);
    EXPECT_EQ(doc["GetMaxY"].get<float>(), 2.98f);
    EXPECT_EQ(doc["vertices"].size(), 26u);
    // This list is flat, three indices to a triangle, so 48 means 16 triangles and elements 6 to 8
    // are the third one. The triangle_count printed by --counts is in whole triangles instead.
    ASSERT_EQ(doc["triangles"].size(), 48u);
    EXPECT_EQ(json(std::vector<int>(doc["triangles"].begin() + 6, doc["triangles"].begin() + 9)),
              json::parse("[0, 4, 3]"));

    const fs::path stl = dir_ / "blade.stl";
    const ProgramRun counts =
        Lab("blade --stl '" + stl.string() + "' --counts", R"({"size": [0.5, 2], "tip": []})");
    ASSERT_EQ(counts.status, 0) << counts.err;
    EXPECT_EQ(json::parse(counts.out), json::parse(R"({"vertex_count": 24, "triangle_count": 12})"));
    EXPECT_EQ(fs::file_size(stl), 84u + 50u * 12u);
}

// Coordinates that are finite but overflow in the solid's arithmetic: refused like bad input, and no
// export is written with nan in it.
TEST_F(LatheLabSolids, NonFiniteResultsAreRefused) {
    const fs::path obj = dir_ / "out.obj";
    const fs::path stl = dir_ / "out.stl";
    const std::string exports = " --obj '" + obj.string() + "' --stl '" + stl.string() + "'";
    // Each number fits a float, whose limit is about 3.4e38, but simple arithmetic on it does not:
    // 1e20 squared is 1e40, and 3e38 - (-3e38) is 6e38. std::pair deduces const char* for both
    // members, so literals of different lengths can share one list.
    for (const auto& [command, request] : {
             std::pair{"blade", R"({"tip": [[0, 1e20]]})"},
             std::pair{"blade", R"({"size": [3e38, 2]})"},
             std::pair{"mesh", R"({"profile": [[-3e38, 0], [-3e38, -3e38], [3e38, -3e38], [3e38, 0]]})"},
         }) {
        SCOPED_TRACE(request);
        // The refusal must not depend on the output asked for: full buffers, counts only, or
        // files.
        for (const std::string& options : {std::string(), std::string(" --counts"), exports}) {
            const ProgramRun r = Lab(command + options, request);
            EXPECT_EQ(r.status, 2);
            EXPECT_TRUE(r.out.empty()) << r.out;
            EXPECT_NE(r.err.find("not finite"), std::string::npos) << r.err;
            EXPECT_FALSE(fs::exists(obj));
            EXPECT_FALSE(fs::exists(stl));
        }
    }
}

TEST_F(LatheLabSolids, BadRequestsAndUnwritableFiles) {
    struct Case {
        const char* args;
        const char* request;
        int status;
        const char* message;
    };
    // Status 2 stands for a request or option that is refused, status 1 for a file that cannot be
    // written. message needs to be only a part of the error text. 1e39 is valid JSON and fits a
    // double but not a float, so it ends as "not finite".
    const Case cases[] = {
        {"mesh", "{", 2, "malformed JSON"},
        {"mesh", "[]", 2, "JSON object"},
        {"mesh", R"({"tip": []})", 2, "unknown key \"tip\""},
        {"mesh", R"({"size": [0, 1]})", 2, "size: both values must be positive"},
        {"mesh", R"({"profile": [[0, "a"]]})", 2, "profile[0][1]: expected a number"},
        {"mesh", R"({"profile": [[0, 1e39]]})", 2, "not finite"},
        {"mesh --bogus", "{}", 2, "unknown option \"--bogus\""},
        {"mesh --obj", "{}", 2, "--obj: expected a file name"},
        {"blade", R"({"profile": []})", 2, "unknown key \"profile\""},
        {"blade", R"({"size": [-1, 2]})", 2, "size: both values must be positive"},
        {"blade --stl", "{}", 2, "--stl: expected a file name"},
        {"mesh --obj /nonexistent-folder/piece.obj", "{}", 1, "cannot write /nonexistent-folder/piece.obj"},
        {"blade --stl /nonexistent-folder/blade.stl", "{}", 1, "cannot write /nonexistent-folder/blade.stl"},
        // Echoed input is escaped: no newline, ESC or NUL reaches the terminal.
        {"blade", "{\"ti\\u001b[2Jp\\n\\u0000\": 1}", 2, "unknown key \"ti\\x1b[2Jp\\n\\x00\""},
        {"mesh \"$(printf -- '--o\\nbj')\"", "{}", 2, "unknown option \"--o\\nbj\""},
        {"mesh", "{\"size\": [1, \x01]}", 2, "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args) + " < " + c.request);
        const ProgramRun r = Lab(c.args, c.request);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One newline means one line of error, so a newline echoed raw from a key or option would
        // raise the count.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramRun r = Lab(c.args, c.request);
        // The last character is left out because it is the closing newline. The cast matters where
        // char is signed: bytes from 0x80 up would be negative and pass for control characters.
        EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end() - 1, [](char ch) {
            return static_cast<unsigned char>(ch) < 0x20;
        })) << r.err;
    }
    const ProgramRun help = Lab("--help", "");
    EXPECT_NE(help.out.find("lathe-lab mesh"), std::string::npos);
    EXPECT_NE(help.out.find("lathe-lab blade"), std::string::npos);
}

}  // namespace
