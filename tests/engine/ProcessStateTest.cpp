// What the engine keeps for the whole process is put back by one reset, so one test (or run) cannot
// leak into the next.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/AudioListener.h"
#include "engine/Input.h"
#include "engine/ProcessState.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/services/Advertising.h"
#include "engine/services/Haptics.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/UIFactory.h"
#include "support/FreshProcess.h"

namespace {

using namespace engine;

// Changes settings across the engine's process-wide state, calls ProcessState::Reset once, and
// checks that each has its starting value again. The state is reached through static calls, so it
// would otherwise carry over into the next test. NoFont is a do-nothing rasterizer that serves
// only as something to install, so that a null Current() afterwards shows it was taken out.
struct NoFont : FontRasterizer {
    Metrics GetMetrics(int, bool) override { return {1, 1, 1}; }
    float MeasureWidth(std::string_view, int, bool) override { return 0; }
    std::shared_ptr<Texture2D> Render(std::string_view, int, bool) override { return nullptr; }
};

TEST(ProcessState, OneResetPutsBackEverythingTheProcessKeeps) {
    test_support::FreshProcess fresh;
    {
        // The runtime has its own scope so that it is gone before the reset, while the time and
        // input it fed remain in static state.
        Runtime rt;
        rt.Frame(0.5);
        Input::MouseMove(3, 4);
        Input::Key("escape", true);
    }
    // The values set here differ from those expected after the reset; a setting that was left
    // alone would fail its check.
    Screen::Set(100, 200, 300.0f);
    Application::SetPersistentDataPath("/somewhere");
    Application::SetIdentifier("other.game");
    Application::SetContentRoots({"/content"});
    Application::SetUrlOpener([](const std::string&) { return true; });
    Application::Quit();
    services::Advertising::AddRewardedCompletedHandler([](const std::string&, const std::string&) {});
    services::Haptics::SetEnabled(false);
    FontRasterizer::Install(std::make_shared<NoFont>());
    UIFactory::style().cornerRadius = 1.0f;
    AudioListener::set_volume(0.25f);

    ProcessState::Reset();

    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_FALSE(Input::GetKey("escape"));
    EXPECT_FALSE(Input::mousePresent());
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::dpi(), 96.0f);
    EXPECT_EQ(Application::persistentDataPath(), "");
    EXPECT_EQ(Application::identifier(), "com.brisvane.turnery");
    EXPECT_TRUE(Application::contentRoots().empty());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(services::Advertising::rewardedCompletedHandlerCount(), 0);
    EXPECT_TRUE(services::Haptics::enabled());
    EXPECT_EQ(FontRasterizer::Current(), nullptr);
    // Comparing with a newly built Style keeps this check right when the default radius changes.
    EXPECT_EQ(UIFactory::style().cornerRadius, UIFactory::Style{}.cornerRadius);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
