// Screens pressed with the real X pointer in the real window (through SDL's event translation), one flow
// per screen: where to press comes from the headless dump of the same size, and the window must end
// in the state the same presses give by script. Pictures of each flow's first and last frame are kept
// in <build>/tests/pointer-flows/<flow>/.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Texture2D.h"
#include "support/DumpLookup.h"
#include "support/PointerPlayer.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::PointerPlayer;

// The value of `field` of the `type` component at `path`, in a dump (null when missing).
json Field(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
    const json* c = test_support::DumpLookup::Component(dump, path, type);
    return c && c->contains(field) ? (*c)[field] : json();
}

// The level menu's tile of the first level.
const char* const kFirstTile = "level-menu/Sheet/Page01/List/Viewport/Content/Tile(Clone)0";

// The puzzle screen's entry of a headless dump of the game at the flow's size, once the first level has
// been opened from the menu, or null.
json BoardOf(const PointerPlayer::Flow& flow, const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "board.txt") << "0.2 click " << kFirstTile << "\n";
    test_support::ProgramRun::Options options;
    options.workDir = folder;
    const test_support::ProgramRun run = test_support::ProgramRun::Run(
        flow.exe,
        flow.args + " --headless --size " + std::to_string(flow.width) + "x" + std::to_string(flow.height) +
            " --script '" + (folder / "board.txt").string() + "' --dump-at 1.6:'" +
            (folder / "board.json").string() + "' --data-dir '" + (folder / "board-data").string() + "'",
        folder, options, "board");
    if (run.status != 0)
        return {};
    std::ifstream in(folder / "board.json");
    const json dump = json::parse(in, nullptr, false);
    const json* c = dump.is_discarded() ? nullptr : test_support::DumpLookup::Component(dump, "Game", "Game");
    return c ? *c : json();
}

struct FlowCase {
    PointerPlayer::Flow flow;
    // What the flow must have done, checked on the windowed run's last state (and the scripted one).
    std::function<void(const PointerPlayer::Result&)> check;
    // Fills in what only a run of the game can tell (where the board's cells are), before the flow.
    std::function<void(PointerPlayer::Flow&, const fs::path& folder)> prepare;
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
                      TURNERY_DEMO_EXE,
                      "",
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
                     },
                     {}});
    // The puzzle's first level solved with the mouse: opened from the level menu, the help closed, row 3
    // of the heart painted by one long press and drag, the other cells tapped.
    flows.push_back({{"puzzle",
                      TURNERY_PUZZLE_EXE,
                      "",
                      540,
                      960,
                      {{.path = kFirstTile, .wait = 1.3}, {.path = "puzzle/PanelHelp/Card/B_Back_Help"}}},
                     [](const PointerPlayer::Result& r) {
                         for (const json* dump : {&r.windowDump, &r.scriptDump}) {
                             EXPECT_EQ(Field(*dump, "Game", "Game", "marks"),
                                       json({".#.#.", "#####", "#####", ".###.", "..#.."}));
                             EXPECT_EQ(Field(*dump, "Game", "Game", "completed"), true);
                             EXPECT_EQ((*dump)["prefs"]["EndLvl"], 1);
                         }
                     },
                     [](PointerPlayer::Flow& flow, const fs::path& folder) {
                         const json game = BoardOf(flow, folder);
                         ASSERT_FALSE(game.is_null());
                         const json& c = game["cellScreen"];
                         auto at = [&c](int x, int y) {
                             const double px = c["x"].get<double>() + x * c["stepX"][0].get<double>() +
                                               y * c["stepY"][0].get<double>();
                             const double py = c["y"].get<double>() + x * c["stepX"][1].get<double>() +
                                               y * c["stepY"][1].get<double>();
                             return std::vector<int>{static_cast<int>(std::lround(px)),
                                                     static_cast<int>(std::lround(py))};
                         };
                         PointerPlayer::Press drag;
                         drag.point = at(0, 3);
                         drag.hold = 1.0;
                         for (int x = 1; x < 5; ++x)
                             drag.moves.push_back(at(x, 3));
                         flow.presses.push_back(drag);
                         for (const auto& cell : std::vector<std::pair<int, int>>{{1, 4},
                                                                                  {3, 4},
                                                                                  {0, 2},
                                                                                  {1, 2},
                                                                                  {2, 2},
                                                                                  {3, 2},
                                                                                  {4, 2},
                                                                                  {1, 1},
                                                                                  {2, 1},
                                                                                  {3, 1},
                                                                                  {2, 0}}) {
                             // Pressed and released in frames of their own, as a finger taps.
                             PointerPlayer::Press tap;
                             tap.point = at(cell.first, cell.second);
                             tap.hold = 0.05;
                             flow.presses.push_back(tap);
                         }
                     }});
    // The lathe from its menu, the way a new player goes: Play, another chisel, one stroke up into the
    // wood from below it.
    const PointerPlayer::Press play{"menu/Play"};
    const PointerPlayer::Press chisel{"carving/Chisels/List/Viewport/Content/Chisel1"};
    PointerPlayer::Press carve{"carving", 0.42f, 0.70f};
    carve.drag = {{0.42f, 0.5f}, {0.38f, 0.42f}, {0.46f, 0.42f}};
    flows.push_back({{"lathe_carve", TURNERY_EXE, "", 540, 960, {play, chisel, carve}},
                     [](const PointerPlayer::Result& r) {
                         for (const json* d : {&r.windowDump, &r.scriptDump}) {
                             EXPECT_EQ((*d)["activeScene"], "Game");
                             EXPECT_EQ(Field(*d, "GameManager", "MyGameManager", "selectKnife"), 1);
                             const json contour = Field(*d, "Wood", "Wood", "contour");
                             ASSERT_TRUE(contour.is_array()) << d->dump(1);
                             EXPECT_GT(contour.size(), 4u) << "the stroke cut nothing";
                             const json* undo = test_support::DumpLookup::Object(*d, "carving/Top/Undo");
                             ASSERT_TRUE(undo);
                             EXPECT_EQ((*undo)["interactable"], true);
                         }
                     },
                     {}});
    // ... then Undo puts the blank back, and Next carries it to the next screen.
    flows.push_back({{"lathe_undo_next",
                      TURNERY_EXE,
                      "",
                      540,
                      960,
                      {play, chisel, carve, {"carving/Top/Undo"}, {"carving/Top/Next"}}},
                     [](const PointerPlayer::Result& r) {
                         for (const json* d : {&r.windowDump, &r.scriptDump}) {
                             EXPECT_EQ((*d)["activeScene"], "showCase");
                             EXPECT_EQ(Field(*d, "Wood", "woodObject", "hasWood"), true) << d->dump(1);
                             // The carried copy is the untouched blank's mesh: the stroke was undone.
                             bool found = false;
                             for (const json& scene : (*d)["scenes"])
                                 for (const json& o : scene["objects"])
                                     if (o["path"].get<std::string>().rfind("Wood/", 0) == 0)
                                         for (const json& c : o["components"])
                                             if (c["type"] == "MeshFilter") {
                                                 found = true;
                                                 EXPECT_EQ(c["vertices"], 74) << o["path"];
                                             }
                             EXPECT_TRUE(found) << d->dump(1);
                         }
                     },
                     {}});
    // The puzzle from its level menu: the first level (new: it opens at once), past the help, a cell
    // crossed with the right button and one filled, back to the menu; the level now waits on the second
    // tab, its tile asks, and Continue opens it with the cross and the filled cell still there.
    flows.push_back(
        {{"puzzle_menu",
          TURNERY_PUZZLE_EXE,
          "",
          540,
          960,
          {{.path = kFirstTile, .wait = 1.3}, {.path = "puzzle/PanelHelp/Card/B_Back_Help"}}},
         [](const PointerPlayer::Result& r) {
             const std::vector<std::string> marks = {".....", ".?...", "..#..", ".....", "....."};
             for (const json* dump : {&r.windowDump, &r.scriptDump}) {
                 EXPECT_EQ((*dump)["activeScene"], "Game");
                 EXPECT_EQ(Field(*dump, "Game", "Game", "marks"), json(marks)) << dump->dump(1);
                 EXPECT_EQ(Field(*dump, "GameSett", "GameSett", "started"), json({0}));
             }
         },
         [](PointerPlayer::Flow& flow, const fs::path& folder) {
             const json game = BoardOf(flow, folder);
             ASSERT_FALSE(game.is_null());
             const json& c = game["cellScreen"];
             auto tap = [&c](int x, int y) {
                 const double px =
                     c["x"].get<double>() + x * c["stepX"][0].get<double>() + y * c["stepY"][0].get<double>();
                 const double py =
                     c["y"].get<double>() + x * c["stepX"][1].get<double>() + y * c["stepY"][1].get<double>();
                 PointerPlayer::Press p;
                 p.point = {static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
                 p.hold = 0.05;
                 return p;
             };
             PointerPlayer::Press cross = tap(1, 3);  // the second row's second cell, crossed
             cross.button = 3;                        // with the right button
             flow.presses.push_back(cross);
             flow.presses.push_back(tap(2, 2));  // the third row's third
             flow.presses.push_back({.path = "puzzle/TopBar/B_Back", .wait = 1.3});
             flow.presses.push_back({.path = "level-menu/Tabs/Tab02"});
             flow.presses.push_back({.path = "level-menu/Sheet/Page02/List/Viewport/Content/Tile(Clone)0"});
             flow.presses.push_back({.path = "level-menu/PanelQuest/Card/Continue", .wait = 1.3});
         }});
    // The packs and endless on a desktop window: the list dragged down past the 48 levels, a pack's
    // first level opened (past the help), back to the menu (which comes back scrolled where it was),
    // the list dragged up to its top again, and a fresh endless puzzle made from the endless row.
    {
        PointerPlayer::Press drag;
        drag.point = {960, 1000};
        drag.hold = 0.05;
        drag.moves = {{960, 850}, {960, 700}, {960, 550}, {960, 400}, {960, 400}, {960, 400}};
        PointerPlayer::Press again = drag;
        PointerPlayer::Press more = drag;
        more.moves = {{960, 900}, {960, 800}, {960, 650}, {960, 600}, {960, 600}, {960, 600}};
        more.wait = 1.0;
        PointerPlayer::Press up = drag;
        up.point = {960, 300};
        up.moves = {{960, 450}, {960, 600}, {960, 750}, {960, 900}, {960, 900}, {960, 900}};
        PointerPlayer::Press top = up;
        top.wait = 1.0;
        flows.push_back(
            {{"puzzle_packs_endless",
              TURNERY_PUZZLE_EXE,
              "",
              1920,
              1080,
              {drag,
               again,
               more,
               {.path = "level-menu/Sheet/Page01/List/Viewport/Content/Tile(Clone)48", .wait = 1.3},
               {.path = "puzzle/PanelHelp/Card/B_Back_Help"},
               {.path = "puzzle/TopBar/B_Back", .wait = 1.3},
               up,
               up,
               up,
               top,
               {.path = "level-menu/Sheet/Page01/List/Viewport/Content/Endless(Clone)/New", .wait = 1.3}}},
             [](const PointerPlayer::Result& r) {
                 for (const json* dump : {&r.windowDump, &r.scriptDump}) {
                     EXPECT_EQ((*dump)["activeScene"], "Game");
                     EXPECT_EQ(Field(*dump, "Game", "Game", "level"), 100000) << dump->dump(1);
                     EXPECT_EQ((*dump)["prefs"]["endlessWidth"], 15);
                     EXPECT_EQ((*dump)["prefs"]["endlessSeed"], 1);
                 }
             },
             {}});
    }
    // An order with the mouse alone: Orders on the menu, the first order, one long stroke along the
    // wood at the ghost's depth, Next: the showcase shows its stars, Finish leads to the next order.
    {
        // The round nose's tip 0.6 from the axis: the pointer 3.4 below that (the chisel's length).
        constexpr float kDepth = 0.652f;
        PointerPlayer::Press sweep{"carving", 0.1f, kDepth};
        for (int k = 0; k <= 40; ++k)
            sweep.drag.push_back({0.1f + 0.8f * static_cast<float>(k) / 40.0f, kDepth});
        for (int k = 0; k < 12; ++k)
            sweep.drag.push_back({0.9f, kDepth});  // the chisel catches up with the pointer
        PointerPlayer::Flow order{
            "lathe_order",
            TURNERY_EXE,
            "--no-ads",
            540,
            960,
            {{"menu/Orders"},
             {.path = "menu-orders/OrdersPanel/Card/List/Viewport/Content/Order0", .wait = 1.0},
             sweep,
             {.path = "carving/Top/Next", .wait = 1.0},
             {"showcase/Top/Next"},
             {.path = "showcase/Top/Next", .wait = 1.0}}};
        flows.push_back({order,
                         [](const PointerPlayer::Result& r) {
                             for (const json* d : {&r.windowDump, &r.scriptDump}) {
                                 EXPECT_EQ((*d)["activeScene"], "Game");
                                 EXPECT_GE((*d)["prefs"].value("orderStars.dowel", 0), 1) << (*d)["prefs"];
                                 EXPECT_EQ(Field(*d, "carving/Order/Text", "Text", "text"),
                                           "Order 2: Tapered peg");
                             }
                         },
                         {}});
    }
    // The whole loop with the mouse alone: carve, Next, paint the surface, turn the metallic slider up,
    // take a picture (the interface is away for 3 s, so the pointer rests on the shutter's own canvas
    // meanwhile), Finish, and Next again back to the menu.
    {
        const fs::path pictures =
            fs::path(TURNERY_BINARY_DIR) / "tests/pointer-flows/lathe_showcase/pictures";
        PointerPlayer::Flow loop{"lathe_showcase",
                                 TURNERY_EXE,
                                 "--no-ads --pictures-dir '" + pictures.string() + "'",
                                 540,
                                 960,
                                 {play,
                                  chisel,
                                  carve,
                                  {"carving/Top/Next"},
                                  {"showcase/Footer/Out"},
                                  {"showcase/Footer/Colors/C8"},
                                  {"showcase/Footer/Metallic", 0.85f, 0.5f},
                                  {"showcase/Side/Picture"}}};
        PointerPlayer::Press rest{"showcase_capture", 0.1f, 0.1f};
        rest.hold = 3.2;
        loop.presses.push_back(rest);
        loop.presses.push_back({"showcase/Top/Next"});
        loop.presses.push_back({"showcase/Top/Next"});
        flows.push_back({loop,
                         [pictures](const PointerPlayer::Result& r) {
                             for (const json* d : {&r.windowDump, &r.scriptDump}) {
                                 EXPECT_EQ((*d)["activeScene"], "menu");
                                 EXPECT_EQ((*d)["prefs"]["homeBt"], 0) << "cleared when the menu started";
                             }
                             // The picture: one PNG of the window's size in the album.
                             int shots = 0;
                             std::error_code ec;
                             for (const auto& e : fs::directory_iterator(pictures / "Brisvane", ec)) {
                                 auto shot = engine::Texture2D::LoadPNGFile(e.path().string());
                                 ASSERT_TRUE(shot) << e.path();
                                 EXPECT_EQ(shot->width(), 540);
                                 ++shots;
                             }
                             EXPECT_GE(shots, 1);
                         },
                         {}});
    }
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
    PointerPlayer::Flow flow = c.flow;
    if (c.prepare)
        c.prepare(flow, fs::path(TURNERY_BINARY_DIR) / "tests/pointer-flows" / (c.flow.name + "-board"));
    const PointerPlayer::Result r = PointerPlayer::Play(flow, folder, env);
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
