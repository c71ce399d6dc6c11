// The real game with the pointer pushed straight up into the spinning blank in quick steps, as a new
// player does: 40 pixels every 0.2 seconds at one place along the piece. The chisel re-enters its own
// pocket at every step; each step must cut, until the tip passes the axis and the end flies off.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/CarvingRun.h"

namespace {

using carving_run::CarvingRun;
using carving_run::Component;
using carving_run::CountNamed;
using carving_run::json;
using carving_run::Layout;

class SteppedPlunge : public CarvingRun {};

TEST_F(SteppedPlunge, PartsTheEndOff) {
    const Layout l = ReadLayout();
    ASSERT_EQ(l.blank.size(), 4u) << "an untouched blank";

    // Down below the blank at 79 % right of the middle, then 40 px up every 0.2 s until the pointer
    // is well above the axis (the reach limit stops the chisel there), hold, let go. From this start
    // the chisel comes to rest once with its body corners a hair below the surface; every later step
    // re-enters that pocket with the body's sides 0.0002 outside its walls, which the walk alone
    // refused step after step while the chisel sank past the axis.
    const float x = l.woodX + 0.79f * l.halfLength;
    auto start = l.Tip(x, l.woodY - l.radius - 0.3f);
    start.second += 2;
    const auto above = l.Tip(x, l.woodY + 1.0f);
    std::ostringstream script;
    double t = 0.3;
    script << t << " down " << start.first << ' ' << start.second << '\n';
    int steps = 0;
    for (int y = start.second - 40; y > above.second - 40; y -= 40, ++steps) {
        t += 0.2;
        script << t << " move " << start.first << ' ' << y << '\n';
    }
    ASSERT_GT(steps, 3) << "the plunge is made of several steps";
    t += 1.0;
    script << t << " up " << start.first << ' ' << above.second << '\n';
    tmp_.Write("plunge.txt", script.str());

    // Dumps every 0.2 s from the first step on, to catch the piece in flight.
    std::ostringstream args;
    args << "--headless --script plunge.txt";
    std::vector<std::string> dumps;
    for (double at = 0.5; at <= t + 0.3; at += 0.2) {
        dumps.push_back("d" + std::to_string(dumps.size()) + ".json");
        args << " --dump-at " << at << ':' << dumps.back();
    }
    ASSERT_EQ(Start(args.str()), 0) << err_;

    bool flew = false;
    for (const std::string& name : dumps) {
        flew = flew || CountNamed(Dump(name), "Piece") > 0;
    }
    EXPECT_TRUE(flew) << "a severed end flew off";
    const json last = Dump(dumps.back());
    const json* wood = Component(last, "Wood", "Wood");
    ASSERT_NE(wood, nullptr);
    const auto profile = (*wood)["contour"].get<std::vector<std::vector<float>>>();
    ASSERT_GE(profile.size(), 3u) << (*wood)["contour"].dump();
    // The end right of the chisel is gone: the piece now ends on the axis at the chisel's place.
    EXPECT_LT(profile.back()[0], 0.85f * l.halfLength) << (*wood)["contour"].dump();
    EXPECT_GT(profile.back()[0], 0.5f * l.halfLength) << (*wood)["contour"].dump();
    EXPECT_NEAR(profile.back()[1], 0.0f, 1e-5f);
    EXPECT_NEAR(profile.front()[0], -l.halfLength, 1e-5f) << "the left end is untouched";
}

}  // namespace
