// The lathe executable carving for real: a scripted drag takes the chisel into the spinning blank and
// across it, then parts the end off. Headless, the scene dumps show the new profile and the piece in
// flight; with a window (offscreen GL) the picture shows freshly cut wood beside the untouched surface.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using test_support::ProgramRun;
using test_support::TempDir;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The carving screen as the first dump shows it: the view, the blank and the chisel's reach.
struct Layout {
    float camX = 0, camY = 0, camZ = 0, fov = 60;
    float woodX = 0, woodY = 0, halfLength = 0, radius = 0;
    float maxY = 0;
    std::vector<std::vector<float>> blank;

    // Window pixels (top-left origin, as scripts give them) of the world point (x, y, 0).
    std::pair<int, int> Pixel(float x, float y) const {
        const float halfH = -camZ * std::tan(fov * 0.5f * 3.14159265f / 180.0f);
        const float halfW = halfH * static_cast<float>(kWidth) / static_cast<float>(kHeight);
        const float px = (0.5f + 0.5f * (x - camX) / halfW) * kWidth;
        const float py = (0.5f - 0.5f * (y - camY) / halfH) * kHeight;
        return {static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
    }
    // The pointer position that puts the chisel's tip at height `tipY` (the control stands 0.9 below
    // the chisel, whose tip is its reach + 0.02 above it).
    std::pair<int, int> Tip(float x, float tipY) const { return Pixel(x, tipY - 0.9f - (maxY + 0.02f)); }
};

const json* Component(const json& dump, const std::string& path, const std::string& type) {
    for (const json& scene : dump["scenes"])
        for (const json& o : scene["objects"])
            if (o["path"] == path)
                for (const json& c : o["components"])
                    if (c["type"] == type)
                        return &c;
    return nullptr;
}
int CountNamed(const json& dump, const std::string& path) {
    int n = 0;
    for (const json& scene : dump["scenes"])
        for (const json& o : scene["objects"])
            n += o["path"] == path ? 1 : 0;
    return n;
}

class Carving : public ::testing::Test {
protected:
    int Start(const std::string& args, const std::string& env = "") {
        ProgramRun::Options options;
        options.env = env + " MESA_SHADER_CACHE_DIR='" + (tmp_ / "mesa") + "' XDG_CACHE_HOME='" +
                      (tmp_ / "cache") + "'";
        options.workDir = tmp_.path();
        const ProgramRun r =
            ProgramRun::Run(TURNERY_EXE, "--scene Game " + args + " --data-dir '" + (tmp_ / "data") + "'",
                            tmp_.path(), options);
        err_ = r.err;
        return r.status;
    }
    json Dump(const std::string& name) { return json::parse(TempDir::ReadText(tmp_ / name), nullptr, false); }

    // Reads the screen's layout from a dump of its first frames.
    Layout ReadLayout() {
        EXPECT_EQ(Start("--headless --frames 3 --dump first.json"), 0) << err_;
        const json d = Dump("first.json");
        Layout l;
        EXPECT_EQ(d["activeScene"], "Game");
        const json* cam = Component(d, "Main Camera", "Camera");
        const json* camT = Component(d, "Main Camera", "Transform");
        const json* woodT = Component(d, "Wood", "Transform");
        const json* wood = Component(d, "Wood", "Wood");
        const json* control = Component(d, "Chisel Control", "MoveCutter");
        if (!cam || !camT || !woodT || !wood || !control) {
            ADD_FAILURE() << "the carving screen lacks its camera, workpiece or chisel control";
            return l;
        }
        l.fov = (*cam)["fieldOfView"];
        l.camX = (*camT)["localPosition"][0];
        l.camY = (*camT)["localPosition"][1];
        l.camZ = (*camT)["localPosition"][2];
        l.woodX = (*woodT)["localPosition"][0];
        l.woodY = (*woodT)["localPosition"][1];
        l.blank = (*wood)["contour"].get<std::vector<std::vector<float>>>();
        l.halfLength = l.blank.back()[0];
        l.radius = -l.blank[1][1];
        l.maxY = (*control)["MaxY"];
        EXPECT_TRUE((*control)["hasCutter"].get<bool>()) << "the first chisel is installed at the start";
        return l;
    }

    // Hold the pointer down below the blank, bring the tip 0.3 into the wood and sweep it from 60 %
    // left of the middle to 30 % right; then, if `part`, push to the reach limit at 70 % right and hold
    // (the tip crosses the axis there and the end is severed). Returns the script's last time.
    double WriteScript(const Layout& l, bool part) {
        std::ostringstream s;
        double t = 0.3;
        auto at = [&](std::pair<int, int> p, const char* what = "move") {
            s << t << ' ' << what << ' ' << p.first << ' ' << p.second << '\n';
        };
        const float surface = l.woodY - l.radius;
        const float left = l.woodX - 0.6f * l.halfLength, right = l.woodX + 0.3f * l.halfLength;
        at(l.Tip(left, surface - 0.4f), "down");
        for (int k = 0; k <= 10; ++k, t += 0.1)
            at(l.Tip(left, surface - 0.4f + 0.07f * k));
        for (int k = 0; k <= 30; ++k, t += 0.1)
            at(l.Tip(left + (right - left) * k / 30.0f, surface + 0.3f));
        if (part) {
            const float x = l.woodX + 0.7f * l.halfLength;
            for (int k = 0; k <= 10; ++k, t += 0.1)
                at(l.Tip(x, surface + 0.3f + 0.2f * k));
            t += 1.5;
            at(l.Tip(x, l.woodY + 3.0f));
        }
        t += 0.1;
        at(l.Tip(right, surface - 1.0f), "up");
        tmp_.Write("carve.txt", s.str());
        return t;
    }

    TempDir tmp_{"carving-run"};
    std::string err_;
};

TEST_F(Carving, ScriptedDragCarvesTheBlankAndPartsTheEndOff) {
    const Layout l = ReadLayout();
    ASSERT_EQ(l.blank.size(), 4u) << "an untouched blank";
    const double end = WriteScript(l, true);
    // The piece flies for 3 seconds: one dump while it is in the air, one after.
    std::ostringstream args;
    args << "--headless --script carve.txt --dump-at " << end << ":flying.json --dump-at " << end + 3.5
         << ":after.json";
    ASSERT_EQ(Start(args.str()), 0) << err_;

    const json flying = Dump("flying.json"), after = Dump("after.json");
    const json* cut = Component(flying, "Wood", "Wood");
    ASSERT_NE(cut, nullptr);
    const auto profile = (*cut)["contour"].get<std::vector<std::vector<float>>>();
    EXPECT_GT(profile.size(), 4u) << "the groove is in the profile: " << (*cut)["contour"].dump();
    // Parted off on the way to 70 % right (the slope the tip carves there reaches the axis first).
    ASSERT_FALSE(profile.empty());
    EXPECT_LT(profile.back()[0], 0.9f * l.halfLength);
    EXPECT_GT(profile.back()[0], 0.3f * l.halfLength);
    EXPECT_NEAR(profile.back()[1], 0.0f, 1e-5f);
    // The groove: 0.3 deep where the sweep went (profile y is minus the radius).
    auto radiusAt = [&profile](float x) {
        for (std::size_t i = 1; i < profile.size(); ++i)
            if (profile[i - 1][0] <= x && x <= profile[i][0] && profile[i][0] > profile[i - 1][0]) {
                const float u = (x - profile[i - 1][0]) / (profile[i][0] - profile[i - 1][0]);
                return -(profile[i - 1][1] + u * (profile[i][1] - profile[i - 1][1]));
            }
        return -1.0f;
    };
    EXPECT_NEAR(radiusAt(l.woodX - 0.15f * l.halfLength), l.radius - 0.3f, 0.05f) << (*cut)["contour"].dump();
    EXPECT_NEAR(radiusAt(l.woodX - 0.9f * l.halfLength), l.radius, 1e-5f) << "the left end is untouched";

    EXPECT_GE(CountNamed(flying, "Piece"), 1) << "the severed end is in the air";
    const json* body = Component(flying, "Piece", "Rigidbody");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE((*body)["useGravity"].get<bool>());
    EXPECT_GT((*body)["velocity"][2].get<float>(), 20.0f);
    EXPECT_EQ(CountNamed(after, "Piece"), 0) << "gone after 3 seconds";
    EXPECT_EQ((*Component(after, "Wood", "Wood"))["contour"], (*cut)["contour"])
        << "nothing cut after letting go";
    const json* sounds = Component(after, "SoundManager", "SoundManager");
    ASSERT_NE(sounds, nullptr);
    EXPECT_FALSE((*sounds)["startingKnifeSounds"].get<bool>()) << "letting go ends the cutting sound";
}

// Pixel classes of the two wood looks under the studio light: freshly cut wood is light and warm, the
// untouched surface a darker brown; the backdrop behind is greyer than either (green close to red).
bool CutWood(engine::Color32 c) {
    return c.r > 165 && c.b < 0.66f * c.r;
}
bool OuterSurface(engine::Color32 c) {
    return c.r >= 60 && c.r <= 160 && c.b < 0.62f * c.r && c.g < 0.8f * c.r;
}

TEST_F(Carving, PictureShowsCutWoodBesideTheUntouchedSurface) {
    const Layout l = ReadLayout();
    const double end = WriteScript(l, false);
    std::ostringstream args;
    args << "--fixed-step --script carve.txt --screenshot-at " << end + 0.5
         << ":carved.png --screenshot-at 0.2:blank.png"
         << " --seconds " << end + 0.6;
    // See the whole-run test of the runner: the leak checker and Mesa's exiting threads do not mix.
    ASSERT_EQ(Start(args.str(), "-u DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0"), 0)
        << err_;

    auto share = [](const engine::Texture2D& shot, std::pair<int, int> centre, bool (*is)(engine::Color32)) {
        int hits = 0, all = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const int x = centre.first + dx, y = kHeight - 1 - (centre.second + dy);  // rows bottom-up
                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height())
                    continue;
                ++all;
                hits += is(shot.GetPixel32(x, y)) ? 1 : 0;
            }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
    };
    // Just above the axis the front of the piece faces the camera: the groove shows cut wood, the far
    // left end its untouched surface. Before carving, the groove's place shows surface too.
    const auto groove = l.Pixel(l.woodX - 0.15f * l.halfLength, l.woodY - 0.1f);
    const auto untouched = l.Pixel(l.woodX - 0.85f * l.halfLength, l.woodY - 0.1f);
    auto carved = engine::Texture2D::LoadPNGFile(tmp_.path() / "carved.png");
    auto blank = engine::Texture2D::LoadPNGFile(tmp_.path() / "blank.png");
    ASSERT_TRUE(carved && blank);
    ASSERT_EQ(carved->width(), kWidth);
    EXPECT_GT(share(*carved, groove, CutWood), 0.8f);
    EXPECT_GT(share(*carved, untouched, OuterSurface), 0.8f);
    EXPECT_GT(share(*blank, groove, OuterSurface), 0.8f);
    EXPECT_LT(share(*blank, groove, CutWood), 0.1f);
}

}  // namespace
