#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameStepper.h"
#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace services_testing {

// A runtime on the fixed clock, the log captured, and the mouse driven by hand.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The overlays' layouts and the style sheet.
        engine::Application::SetContentRoots({TURNERY_SOURCE_DIR "/assets"});
        log.Clear();  // what the tests say is logged starts here
    }
    // From here on links are not opened but kept in `opened`, as the system's link handler got them.
    void RecordOpenedUrls() {
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    void Step(const std::function<void()>& feed = {}) { stepper.Step(feed); }
    void Run(double seconds) { stepper.Seconds(seconds); }
    // Presses and releases the mouse over the middle of `rect`'s object on screen.
    void ClickOn(engine::RectTransform* rect) {
        engine::Canvas::ForceUpdateCanvases();
        ClickAt(rect->ScreenRect().center());
    }
    void ClickAt(engine::Vector2 p) { stepper.Click(p.x, p.y); }
    bool Logged(const std::string& part) const { return log.Contains(part); }

    test_support::FreshProcess fresh;  // first: made before the runtime, gone after it
    engine::Runtime rt;
    test_support::FrameStepper stepper{rt, test_support::FrameStepper::Input::NewFrame};
    test_support::LogCapture log;
    std::vector<std::string> opened;  // see RecordOpenedUrls
};

}  // namespace services_testing
