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

#include "e2e/CarvingRun.h"
#include "engine/Texture2D.h"

namespace {

using carving_run::CarvingRun;
using carving_run::Component;
using carving_run::CountNamed;
using carving_run::json;
using carving_run::kHeight;
using carving_run::kWidth;
using carving_run::Layout;

class Carving : public CarvingRun {
protected:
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

    EXPECT_GE(CountNamed(flying, "Piece"), 1) << "the severed end is still to be seen";
    ASSERT_NE(Component(flying, "Piece", "Rigidbody"), nullptr);
    const json* fall = Component(flying, "Piece", "FallingPiece");
    ASSERT_NE(fall, nullptr);
    EXPECT_GE((*fall)["landings"].get<int>(), 1) << "it has dropped onto the bed";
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
