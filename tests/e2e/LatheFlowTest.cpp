// The lathe game played headless from its menu by clicking its elements: a locked chisel unlocked by
// watching the local rewarded advertisement to the end (and still unlocked when the game starts
// again), the carving screen's Home and Restart, and the back key (Escape) closing only what is on top.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using test_support::ProgramRun;
using test_support::TempDir;

constexpr const char* kChisel4 = "carving/Chisels/List/Viewport/Content/Chisel4";

class LatheFlow : public ::testing::Test {
protected:
    // The game headless with `script`, dumped at `at` seconds; the data folder is kept between runs.
    json Play(const std::string& script, double at, const std::string& args = "") {
        tmp_.Write("s.txt", script);
        ProgramRun::Options options;
        options.workDir = tmp_.path();
        const ProgramRun r =
            ProgramRun::Run(TURNERY_EXE,
                            args + " --headless --script s.txt --dump-at " + std::to_string(at) +
                                ":d.json --data-dir '" + (tmp_ / "data") + "'",
                            tmp_.path(), options);
        EXPECT_EQ(r.status, 0) << r.err;
        return json::parse(TempDir::ReadText(tmp_ / "d.json"), nullptr, false);
    }
    // The data folder of a player who has run the game before, so the local network fills interstitials
    // at once (a first run has none for two minutes).
    void RunBefore() {
        std::filesystem::create_directories(tmp_ / "data");
        tmp_.Write("data/prefs.json", "{\"localAdsRunBefore\": 1}");
    }
    static json Field(const json& dump, const std::string& path, const std::string& type, const char* field) {
        for (const json& scene : dump["scenes"])
            for (const json& o : scene["objects"])
                if (o["path"] == path)
                    for (const json& c : o["components"])
                        if (c["type"] == type && c.contains(field))
                            return c[field];
        return json();
    }

    // The dump's object at `path`, or null.
    static json Object(const json& dump, const std::string& path) {
        for (const json& scene : dump["scenes"])
            for (const json& o : scene["objects"])
                if (o["path"] == path)
                    return o;
        return json();
    }
    static bool Shown(const json& dump, const std::string& path) {
        const json o = Object(dump, path);
        return o.is_object() && o.value("shown", false);
    }

    TempDir tmp_{"lathe-flow"};
};

TEST_F(LatheFlow, AWatchedRewardedAdUnlocksAChiselForGood) {
    // The local network has a rewarded advertisement ready 1.5 s after the carving screen asks; it runs
    // 5 s and completes on its own.
    json d = Play(std::string("0.3 click menu/Play\n2.5 click ") + kChisel4 + "\n", 9.5);
    ASSERT_FALSE(d.is_discarded());
    EXPECT_EQ(d["prefs"]["knife4"], 1) << d["prefs"];
    EXPECT_EQ(Field(d, kChisel4, "Button_Cutter", "locked"), false);
    EXPECT_EQ(Field(d, "GameManager", "MyGameManager", "selectKnife"), 4);

    d = Play("", 0.5, "--scene Game");
    EXPECT_EQ(Field(d, kChisel4, "Button_Cutter", "locked"), false);
    EXPECT_EQ(Field(d, "carving/Chisels/List/Viewport/Content/Chisel5", "Button_Cutter", "locked"), true);
}

TEST_F(LatheFlow, HomeAndRestartLeaveTheCarvingScreen) {
    // A stroke up into the wood, then Restart: a fresh blank.
    const std::string carve = "0.2 down 226 672\n0.3 move 226 480\n0.5 move 205 403\n0.6 up 205 403\n";
    json d = Play(carve, 0.7, "--scene Game");
    EXPECT_GT(Field(d, "Wood", "Wood", "contour").size(), 4u);
    d = Play(carve + "0.8 click carving/Top/Restart\n", 1.2, "--scene Game");
    EXPECT_EQ(d["activeScene"], "Game");
    EXPECT_EQ(Field(d, "Wood", "Wood", "contour").size(), 4u);
    EXPECT_EQ(d["prefs"]["restartBt"], 0);
    d = Play("0.3 click carving/Top/Home\n", 0.8, "--scene Game");
    EXPECT_EQ(d["activeScene"], "menu");
    EXPECT_EQ(d["prefs"]["homeBt"], 0);
}

TEST_F(LatheFlow, TheCarvingHintOutlivesThePressThatClosesAnAdvertisement) {
    // After an earlier run the interstitial asked for by Play covers the carving screen; closing it is
    // no carving press, so the hint stays until the player presses on the carving itself.
    RunBefore();
    const std::string play = "4.0 click menu/Play\n5.0 click AdOverlay/CloseButton\n";
    json d = Play(play, 5.5);
    ASSERT_FALSE(d.is_discarded());
    EXPECT_EQ(d["activeScene"], "Game");
    EXPECT_FALSE(d["prefs"].contains("carveHintSeen")) << d["prefs"];
    bool hintShown = false;
    for (const json& scene : d["scenes"])
        for (const json& o : scene["objects"])
            if (o["path"] == "carving/Hint")
                hintShown = o.value("shown", false);
    EXPECT_TRUE(hintShown);

    d = Play(play + "6.0 down 226 672\n6.1 up 226 672\n", 6.5);
    EXPECT_EQ(d["prefs"]["carveHintSeen"], 1) << d["prefs"];
}

TEST_F(LatheFlow, EscapeClosesOnlyTheTopmostDialogOrPanelAndNeverTheCarving) {
    constexpr const char* kSettings = "menu-settings/SettingsPanel";
    constexpr const char* kPrivacy = "menu-privacy/PrivacyPanel";
    struct Case {
        const char* what;
        const char* args;
        std::string script;
        double at;
        std::function<void(const json&)> check;
    };
    const std::string carve = "0.2 down 226 672\n0.3 move 226 480\n0.5 move 205 403\n0.6 up 205 403\n";
    const Case cases[] = {
        {"the settings panel", "", "0.5 click menu/Footer/Settings\n1.0 key escape\n", 1.2,
         [&](const json& d) {
             EXPECT_FALSE(Shown(d, kSettings));
             EXPECT_EQ(d["activeScene"], "menu");
         }},
        {"the privacy panel", "", "0.5 click menu/Footer/Privacy\n1.0 key escape\n", 1.2,
         [&](const json& d) { EXPECT_FALSE(Shown(d, kPrivacy)); }},
        {"the phone's own back key", "", "0.5 click menu/Footer/Settings\n1.0 key ac back\n", 1.2,
         [&](const json& d) { EXPECT_FALSE(Shown(d, kSettings)); }},
        {"the rate card, as Later", "", "0.5 click menu/Footer/Rate\n1.0 key escape\n", 1.2,
         [&](const json& d) {
             EXPECT_TRUE(Object(d, "RateDialog").is_null());
             EXPECT_FALSE(Shown(d, kSettings) || Shown(d, kPrivacy));
             EXPECT_EQ(d["activeScene"], "menu");
         }},
        {"one press, one panel", "", "0.5 click menu/Footer/Settings\n1.0 key escape\n1.1 key escape\n", 1.3,
         [&](const json& d) { EXPECT_FALSE(Shown(d, kSettings)); }},
        {"nothing open on the menu", "", "0.5 key escape\n", 0.8,
         [&](const json& d) {
             EXPECT_EQ(d["activeScene"], "menu");
             EXPECT_FALSE(Shown(d, kSettings) || Shown(d, kPrivacy));
         }},
        // After an earlier run Play asks for the interstitial; its close button shows at once.
        {"the interstitial, as its close button", "", "4.0 click menu/Play\n4.5 key escape\n", 5.0,
         [&](const json& d) {
             EXPECT_TRUE(Object(d, "AdOverlay").is_null());
             EXPECT_EQ(d["activeScene"], "Game");
         }},
        // A rewarded advertisement has no close button: the key leaves it running.
        {"not the rewarded advertisement", "--scene Game",
         "2.5 click carving/Chisels/List/Viewport/Content/Chisel4\n3.5 key escape\n", 4.0,
         [&](const json& d) {
             EXPECT_TRUE(Object(d, "AdOverlay").is_object());
             EXPECT_EQ(d["activeScene"], "Game");
         }},
        {"never the carving", "--scene Game", carve + "0.8 key escape\n", 1.2,
         [&](const json& d) {
             EXPECT_EQ(d["activeScene"], "Game");
             EXPECT_GT(Field(d, "Wood", "Wood", "contour").size(), 4u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(tmp_ / "data");
        RunBefore();
        const json d = Play(c.script, c.at, c.args);
        ASSERT_FALSE(d.is_discarded());
        c.check(d);
    }
}

}  // namespace
