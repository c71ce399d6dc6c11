// Headless runs in this process: a probe behaviour records what Input says each frame, so the script's
// events are checked at the frame and the coordinates they should arrive with.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/runner/Runner.h"
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "support/TempDir.h"

namespace runner {
namespace {

using engine::Input;
using engine::TouchPhase;

// Whole headless runs happen inside the test process, and what the game saw is checked after they
// return. ProbeGame registers scenes that carry an InputProbe, whose Update adds one Sample a
// frame to a static list. The RunnerRun fixture empties that list before each test, starts
// Runner::Run with its own arguments and looks samples up by frame number. The list is shared by
// all runs, so a test that runs twice and counts samples must clear it in between. Frames last
// 1/60 s, so an event at 0.5 s is looked for in frame 30.
struct Sample {
    long long frame = 0;
    float time = 0.0f;
    engine::Vector3 mouse;
    bool held = false, down = false, up = false;
    float wheel = 0.0f;
    std::vector<engine::Touch> touches;
    bool escapeDown = false;
};

class InputProbe : public engine::Behaviour {
    ENGINE_COMPONENT(InputProbe)

public:
    // Static because the probe is created by the scene inside Runner::Run, and the test has no
    // pointer to it. The samples are read once the run has returned.
    static inline std::vector<Sample> samples;
    static inline std::string dataPathSeen;
    static inline std::vector<std::string> contentRootsSeen;

    // The paths are copied while the run is going on, as the tests look at them after it has
    // ended.
    void Start() override {
        dataPathSeen = engine::Application::persistentDataPath();
        contentRootsSeen = engine::Application::contentRoots();
    }
    // Takes one sample for each frame, so the number of samples is also the length of the run in
    // frames. The tests rely on this to check when a run stopped.
    void Update() override {
        Sample s;
        s.frame = engine::Time::frameCount();
        s.time = engine::Time::time();
        s.mouse = Input::mousePosition();
        s.held = Input::GetMouseButton(0);
        s.down = Input::GetMouseButtonDown(0);
        s.up = Input::GetMouseButtonUp(0);
        s.wheel = Input::GetAxis("Mouse ScrollWheel");
        s.touches = Input::touches();
        s.escapeDown = Input::GetKeyDown("escape");
        samples.push_back(s);
    }
};

// Counted by the Go button's listener. It outlives a run, so a test sets it to 0 before it starts
// one.
int g_clicks = 0;

// A button off centre in a panel, one hidden, one of no size, and one under a switched-off canvas.
void BuildButtons() {
    using engine::UIFactory;
    // This scene needs a probe as well, or its runs would leave no samples to check.
    engine::GameObject::Create("Probe")->AddComponent<InputProbe>();
    UIFactory::CreateEventSystem();
    engine::GameObject* canvas = UIFactory::CreateCanvas("Canvas");
    engine::Image* panel = UIFactory::CreatePanel(canvas->transform(), "Panel", {400.0f, 300.0f});
    // Anchored at the top-left corner with y pointing up, so -40 puts the panel 40 units below the
    // top edge.
    engine::RectTransform::Of(panel->gameObject())->Place({0.0f, 1.0f}, {20.0f, -40.0f}, {400.0f, 300.0f});
    engine::Button* go = UIFactory::CreateButton(panel->transform(), "Go", "Go", {200.0f, 80.0f});
    // Anchored at the panel's bottom-left corner: 10 units to the right and 20 up. Being off
    // centre, the button would be missed by a click aimed at the middle of the panel or the
    // screen.
    engine::RectTransform::Of(go->gameObject())->Place({0.0f, 0.0f}, {10.0f, 20.0f}, {200.0f, 80.0f});
    go->onClick.AddListener([] { ++g_clicks; });
    UIFactory::CreateButton(panel->transform(), "Hidden", "Hidden")->gameObject()->SetActive(false);
    // Active and on an enabled canvas, but with no height there is no area to click.
    UIFactory::CreateButton(panel->transform(), "Flat", "Flat", {200.0f, 0.0f});
    engine::GameObject* off = UIFactory::CreateCanvas("Off");
    UIFactory::CreateButton(off->transform(), "Dimmed", "Dimmed");
    // Switches off the Canvas component and leaves the object itself active, which is a different
    // case from the Hidden button above.
    off->GetComponent<engine::Canvas>()->set_enabled(false);
}

// The smallest game the runner can be given: a program name, two scenes, and a --scene option that
// picks between them.
GameInfo ProbeGame() {
    GameInfo g;
    g.program = "probe";
    g.firstScene = "Probe";
    g.registerScenes = [] {
        engine::SceneManager::Register(
            "Probe", [] { engine::GameObject::Create("Probe")->AddComponent<InputProbe>(); });
        engine::SceneManager::Register("Buttons", BuildButtons);
    };
    g.options.push_back(
        {"--scene", true, "NAME", "first scene", [](const std::string& v, RunnerOptions& o, std::string&) {
             // Any name is accepted at this point. A name that no scene has is turned down later
             // by the run, with exit code 2.
             o.firstScene = v;
             return true;
         }});
    return g;
}

class RunnerRun : public ::testing::Test {
protected:
    // The samples are static and would otherwise carry over from the test before.
    void SetUp() override { InputProbe::samples.clear(); }

    // Puts the common arguments in front of the test's own. The last --data-dir counts, so a test
    // can still override the folder given here.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--data-dir", tmp_ / "data"});
        return Runner::Run(ProbeGame(), args);
    }
    // Searches by frame number, not by index, since the first frame is 1. A missing frame is
    // recorded as a failure and a blank static sample is returned, so the reference is valid
    // either way. A found reference points into the samples and must not be kept across a clear or
    // another run.
    const Sample& At(long long frame) {
        for (const Sample& s : InputProbe::samples)
            if (s.frame == frame)
                return s;
        ADD_FAILURE() << "no frame " << frame;
        static Sample none;
        return none;
    }

    test_support::TempDir tmp_{"runner"};
};

TEST_F(RunnerRun, ScriptEventsReachInputAtTheirFrameWithBottomLeftCoordinates) {
    const std::string script = tmp_.Write("play.txt",
                                          "# times are seconds; frames are 1/60 s\n"
                                          "0.5 down 270 100\n"
                                          "0.5 move 300 120\n"
                                          "0.6 up 300 120\n"
                                          "0.7 wheel 1\n"
                                          "0.7 wheel 1\n"
                                          "1.0 touch-down 4 10 20\n"
                                          "1.0 touch-down 5 500 900\n"
                                          "1.05 touch-move 4 20 30\n"
                                          "1.1 touch-up 4 20 30\n"
                                          "1.2 key escape\n");
    ASSERT_EQ(Run({"--script", script}), 0);

    // Without --frames or --seconds the run ends with the script (1.2 s = frame 72).
    ASSERT_EQ(InputProbe::samples.size(), 72u);
    EXPECT_FALSE(At(29).held);
    // The press and the move are both due at 0.5 s and both land in frame 30. The probe sees the
    // press at the later position, 300 120, and not at 270 100.
    const Sample& press = At(30);
    EXPECT_TRUE(press.down);
    EXPECT_TRUE(press.held);
    EXPECT_EQ(press.mouse.x, 300.0f);
    // The script counts y down from the top and Input counts up from the bottom, so 120 on a
    // screen 960 high becomes 840.
    EXPECT_EQ(press.mouse.y, 960.0f - 120.0f);
    EXPECT_FALSE(At(31).down);
    EXPECT_TRUE(At(35).held);
    // 0.6 s is frame 36: the release shows in that frame, and the button no longer counts as held
    // in it.
    EXPECT_TRUE(At(36).up);
    EXPECT_FALSE(At(36).held);
    EXPECT_EQ(At(41).wheel, 0.0f);
    // The two wheel events at 0.7 s fall in frame 42 and add up; a frame later the axis is back to
    // 0.
    EXPECT_EQ(At(42).wheel, 2.0f);
    EXPECT_EQ(At(43).wheel, 0.0f);

    const Sample& land = At(60);
    ASSERT_EQ(land.touches.size(), 2u);
    EXPECT_EQ(land.touches[0].fingerId, 4);
    EXPECT_EQ(land.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(land.touches[0].position.x, 10.0f);
    EXPECT_EQ(land.touches[0].position.y, 940.0f);
    EXPECT_EQ(land.touches[1].fingerId, 5);
    EXPECT_EQ(land.touches[1].position.y, 60.0f);
    // A finger with no event in a frame stays in the list as Stationary.
    EXPECT_EQ(At(61).touches[0].phase, TouchPhase::Stationary);
    // 1.05 s is frame 63. Finger 4 goes from 10 20 to 20 30 in the script; flipped, its y falls
    // from 940 to 930, hence the delta of 10, -10.
    const Sample& slide = At(63);
    ASSERT_EQ(slide.touches.size(), 2u);
    EXPECT_EQ(slide.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(slide.touches[0].position.y, 930.0f);
    EXPECT_EQ(slide.touches[0].deltaPosition.x, 10.0f);
    EXPECT_EQ(slide.touches[0].deltaPosition.y, -10.0f);
    // A lifted finger is still listed as Ended for one frame and is gone in the next, where finger
    // 5 remains.
    EXPECT_EQ(At(66).touches[0].phase, TouchPhase::Ended);
    ASSERT_EQ(At(67).touches.size(), 1u);
    EXPECT_EQ(At(67).touches[0].fingerId, 5);
    EXPECT_TRUE(At(72).escapeDown);
    EXPECT_FALSE(At(71).escapeDown);
}

TEST_F(RunnerRun, SizeSetsTheScreenTheScriptIsFlippedIn) {
    const std::string script = tmp_.Write("p.txt", "0 down 10 50\n");
    // Sets a height of 200, so a script y of 50 must come out as 150. With the usual height of 960
    // it would be 910.
    ASSERT_EQ(Run({"--script", script, "--size", "300x200", "--frames", "2"}), 0);
    ASSERT_EQ(InputProbe::samples.size(), 2u);
    // An event at 0 s arrives in frame 1, the first there is.
    EXPECT_EQ(At(1).mouse.y, 150.0f);
}

TEST_F(RunnerRun, ClickPressesAnElementByPathAtTheCentreTheDumpReports) {
    // At twice the reference size the canvas scales by 2; the panel hangs from the top-left corner.
    g_clicks = 0;
    const std::string script = tmp_.Write("click.txt", "0.5 click Canvas/Panel/Go\n");
    // The dump is due at 0.25 s, ahead of the click at 0.5 s, so it shows the layout the click
    // will find. The argument is a time, a colon and a file path.
    ASSERT_EQ(Run({"--scene", "Buttons", "--size", "1080x1920", "--script", script, "--dump-at",
                   "0.25:" + (tmp_ / "d.json")}),
              0);
    EXPECT_EQ(g_clicks, 1);
    const auto dump = nlohmann::json::parse(test_support::TempDir::ReadText(tmp_ / "d.json"));
    // Looks in the first scene and returns a copy of the entry. A missing path is recorded as a
    // failure and gives a null value.
    auto object = [&dump](const std::string& path) {
        for (const auto& o : dump["scenes"][0]["objects"])
            if (o["path"] == path)
                return o;
        ADD_FAILURE() << "no " << path;
        return nlohmann::json{};
    };
    const auto go = object("Canvas/Panel/Go");
    // Panel: left 40, top 80, 800 x 600 pixels; Go: 20 from its left, 40 above its bottom, 400 x 160.
    EXPECT_EQ(go["screenRect"], nlohmann::json({60.0, 480.0, 400.0, 160.0})) << go;
    EXPECT_EQ(go["shown"], true);
    EXPECT_EQ(go["interactable"], true);
    // Two ways of not being shown: Hidden is itself inactive, while Dimmed is active under a
    // canvas that is switched off.
    EXPECT_EQ(object("Canvas/Panel/Hidden")["shown"], false);
    EXPECT_EQ(object("Off/Dimmed")["shown"], false);
    EXPECT_EQ(object("Canvas")["shown"], true);
    // Fields are left out where they have no meaning: Probe is a plain object with no rectangle,
    // and the panel is an image, not a button.
    EXPECT_FALSE(object("Probe").contains("screenRect"));
    EXPECT_FALSE(object("Canvas/Panel").contains("interactable"));
    const Sample& press = At(30);
    // A click is pressed and released within one frame, so the release is already visible in frame
    // 30.
    EXPECT_TRUE(press.up);
    EXPECT_EQ(press.mouse.x, 60.0f + 200.0f);
    // The centre of Go is 480 + 80 = 560 from the top, which is 1360 from the bottom.
    EXPECT_EQ(press.mouse.y, 1920.0f - 560.0f);  // the script's y counts down from the top
}

TEST_F(RunnerRun, ClickOnAMissingHiddenOrFlatElementStopsTheRunWithOne) {
    // In order: no such object, an inactive one, one with no height, one under a disabled canvas,
    // and one that has no screen rectangle at all.
    for (const char* path :
         {"Canvas/Panel/Nope", "Canvas/Panel/Hidden", "Canvas/Panel/Flat", "Off/Dimmed", "Probe"}) {
        SCOPED_TRACE(path);
        // Several runs share this one test, so the fixture's clearing before the test is not
        // enough.
        InputProbe::samples.clear();
        const std::string script =
            tmp_.Write("bad-click.txt", std::string("0.5 click ") + path + "\n1 quit\n");
        ::testing::internal::CaptureStderr();
        // Exit code 1, not the 2 of bad input: the script is well formed, and whether the path can
        // be clicked is known only when the click is due.
        EXPECT_EQ(Run({"--scene", "Buttons", "--script", script}), 1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("'") + path + "'"), std::string::npos) << err;
        EXPECT_NE(err.find("at 0.5 s"), std::string::npos) << err;
        EXPECT_EQ(InputProbe::samples.size(), 29u);  // stopped before the frame of the click
    }
}

TEST_F(RunnerRun, LengthOptionsAndQuit) {
    // 0.5 s at 60 frames a second is 30 frames.
    ASSERT_EQ(Run({"--seconds", "0.5"}), 0);
    EXPECT_EQ(InputProbe::samples.size(), 30u);
    InputProbe::samples.clear();
    // When both lengths are given, --frames wins: 7 frames, not the 300 that 5 s would take.
    ASSERT_EQ(Run({"--frames", "7", "--seconds", "5"}), 0);
    EXPECT_EQ(InputProbe::samples.size(), 7u);
    InputProbe::samples.clear();
    ASSERT_EQ(Run({}), 0);  // no script, no length: ten seconds
    EXPECT_EQ(InputProbe::samples.size(), 600u);
    InputProbe::samples.clear();
    const std::string script = tmp_.Write("q.txt", "0.25 quit\n");
    // A quit in the script ends the run at 0.25 s, frame 15, although 600 frames were asked for.
    ASSERT_EQ(Run({"--script", script, "--frames", "600"}), 0);
    EXPECT_EQ(InputProbe::samples.size(), 15u);
}

TEST_F(RunnerRun, DumpsAtTheirTimeAndFailsLoudlyForOnesNeverReached) {
    // Asks for two dumps of one run: --dump-at writes at its time, frame 30, and --dump writes the
    // state at the end, frame 60.
    ASSERT_EQ(
        Run({"--frames", "60", "--dump-at", "0.5:" + (tmp_ / "half.json"), "--dump", tmp_ / "end.json"}), 0);
    const auto half = nlohmann::json::parse(test_support::TempDir::ReadText(tmp_ / "half.json"));
    EXPECT_EQ(half["frame"], 30);
    EXPECT_EQ(half["activeScene"], "Probe");
    EXPECT_EQ(nlohmann::json::parse(test_support::TempDir::ReadText(tmp_ / "end.json"))["frame"], 60);

    // Asked for a dump after the run's end: no file, and the run says it failed.
    EXPECT_EQ(Run({"--frames", "10", "--dump-at", "1:" + (tmp_ / "late.json")}), 1);
    // Ten frames end at about 0.17 s, well short of the dump at 1 s.
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "late.json"));
    // Without a length, the run lasts until the last dump.
    InputProbe::samples.clear();
    const std::string script = tmp_.Write("s.txt", "0.1 down 1 1\n");
    EXPECT_EQ(Run({"--script", script, "--dump-at", "0.75:" + (tmp_ / "late.json")}), 0);
    // The script ends at 0.1 s, but the dump at 0.75 s holds the run open until frame 45.
    EXPECT_EQ(InputProbe::samples.size(), 45u);
    EXPECT_TRUE(std::filesystem::exists(tmp_ / "late.json"));
}

TEST_F(RunnerRun, DataFolderAndContentRoots) {
    // Calls the runner directly so that the folder with the trailing slash is the one --data-dir
    // given.
    ASSERT_EQ(Runner::Run(ProbeGame(), {"--headless", "--frames", "1", "--data-dir", tmp_ / "d/"}), 0);
    EXPECT_EQ(InputProbe::dataPathSeen, tmp_ / "d");  // no trailing slash: the games append "/name"
    // Content comes from the build folder (this program lives in <build>/tests), then the source tree.
    namespace fs = std::filesystem;
    ASSERT_EQ(InputProbe::contentRootsSeen.size(), 2u);
    // Both sides are resolved first, so a path that reaches the same folder through ".." or a
    // symbolic link still compares equal.
    EXPECT_EQ(fs::weakly_canonical(InputProbe::contentRootsSeen[0]),
              fs::weakly_canonical(fs::path(TURNERY_BINARY_DIR) / "assets"));
    EXPECT_EQ(fs::path(InputProbe::contentRootsSeen[1]), fs::path(TURNERY_SOURCE_DIR) / "assets");
    EXPECT_TRUE(std::filesystem::exists(tmp_ / "d/log.txt"));
    // The log file is let go when the run ends.
    engine::Debug::Log("after the run");
    EXPECT_EQ(test_support::TempDir::ReadText(tmp_ / "d/log.txt").find("after the run"), std::string::npos);
}

// These runs end with 2 before a single frame; the empty sample list at the end of the test proves
// that for all of them together.
TEST_F(RunnerRun, BadInputsExitWithTwo) {
    const std::string script = tmp_.Write("bad.txt", "0.1 down 1 1\n0.2 jump\n");
    EXPECT_EQ(Run({"--script", script}), 2);
    EXPECT_EQ(Run({"--script", tmp_ / "none.txt"}), 2);
    EXPECT_EQ(Run({"--scene", "Nowhere"}), 2);
    EXPECT_EQ(Run({"--frames", "many"}), 2);
    // The path names an existing plain file, so it cannot serve as a folder.
    EXPECT_EQ(Run({"--data-dir", tmp_.Write("plain-file", "x")}), 2);  // the last --data-dir counts
    // A name from the command line is echoed escaped.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--scene", "No\nwhere\x1b[2J"}), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("probe: there is no scene named 'No\\nwhere\\x1b[2J'\n"), std::string::npos) << said;
    // The echoed text must hold no raw escape byte, which a terminal would act on.
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_TRUE(InputProbe::samples.empty());
}

}  // namespace
}  // namespace runner
