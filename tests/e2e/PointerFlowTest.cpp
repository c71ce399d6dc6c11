// Screens pressed with the real X pointer in the real window (through SDL's event translation), one flow
// per screen: where to press comes from the headless dump of the same size, and the window must end
// in the state the same presses give by script. Pictures of each flow's first and last frame are kept
// in <build>/tests/pointer-flows/<flow>/.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Texture2D.h"
#include "support/DumpLookup.h"
#include "support/PointerPlayer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::PointerPlayer;

// The value of `field` of the `type` component at `path`, in a dump (null when missing).
json Field(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
    const json* c = test_support::DumpLookup::Component(dump, path, type);
    return c && c->contains(field) ? (*c)[field] : json();
}

struct FlowCase {
    PointerPlayer::Flow flow;
    // What the flow must have done, checked on the windowed run's last state (and the scripted one).
    std::function<void(const PointerPlayer::Result&)> check;
};

void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.flow.name;
}

// One flow per screen: add a row here.
std::vector<FlowCase> Flows() {
    std::vector<FlowCase> flows;
    // The demo at a size unlike the layout's 540 x 960 (scaled, wider): a quarter along the slider,
    // then the Polish button held down.
    flows.push_back({{"demo",
                      TURNERY_EXE,
                      "--scene demo",
                      600,
                      900,
                      {{"Canvas/Panel/Slider", 0.25f, 0.5f, true}, {"Canvas/Button", 0.5f, 0.5f, false}}},
                     [](const PointerPlayer::Result& r) {
                         const json value = Field(r.windowDump, "Canvas/Panel/Slider", "Slider", "value");
                         ASSERT_TRUE(value.is_number()) << r.windowDump.dump(1);
                         EXPECT_NEAR(value.get<float>(), 0.25f, 0.08f);
                         EXPECT_EQ(value, Field(r.scriptDump, "Canvas/Panel/Slider", "Slider", "value"));
                         EXPECT_EQ(Field(r.windowDump, "Canvas/Button", "Button", "state"), "pressed");
                         EXPECT_EQ(Field(r.scriptDump, "Canvas/Button", "Button", "state"), "pressed");
                     }});
    return flows;
}

class PointerFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(PointerFlow, RealPointerPressesReachTheElementsTheDumpPlaces) {
    std::string why;
    if (!PointerPlayer::Available(why))
        GTEST_SKIP() << why;
    const FlowCase& c = GetParam();
    const fs::path folder = fs::path(TURNERY_BINARY_DIR) / "tests/pointer-flows" / c.flow.name;
    // Mesa's render threads can be mid-exit when the leak checker stops the world at the end of a
    // windowed run, which crashes the checker itself; leaks are checked by the headless runs elsewhere.
    const std::string env =
        "MESA_SHADER_CACHE_DIR='" + (folder / "mesa").string() + "' ASAN_OPTIONS=detect_leaks=0";
    const PointerPlayer::Result r = PointerPlayer::Play(c.flow, folder, env);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.windowDump["activeScene"], r.scriptDump["activeScene"]);
    for (const fs::path& picture : {r.firstFrame, r.lastFrame}) {
        auto shot = engine::Texture2D::LoadPNGFile(picture.string());
        ASSERT_TRUE(shot) << picture;
        EXPECT_EQ(shot->width(), c.flow.width);
        EXPECT_EQ(shot->height(), c.flow.height);
    }
    c.check(r);
}

INSTANTIATE_TEST_SUITE_P(Screens, PointerFlow, ::testing::ValuesIn(Flows()),
                         [](const auto& info) { return info.param.flow.name; });

}  // namespace
