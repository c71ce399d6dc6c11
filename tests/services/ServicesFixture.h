#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace services_testing {

constexpr double kFrame = 1.0 / 60.0;

// A fresh folder under the test run's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TURNERY_TEST_TMP");
        std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "services-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : root / "services-fallback";
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A runtime on the fixed clock, the log captured, and the mouse driven by hand.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(540, 960);
        engine::Input::Reset();
        previousSink = engine::Debug::SetSink(
            [this](engine::Debug::Level, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::Debug::SetSink(previousSink);
        engine::Input::Reset();
    }

    void Step(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        if (feed)
            feed();
        rt.Frame(kFrame);
    }
    void Run(double seconds) {
        const int n = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < n; ++i)
            Step();
    }
    // Presses and releases the mouse over the middle of `rect`'s object on screen.
    void ClickOn(engine::RectTransform* rect) {
        engine::Canvas::ForceUpdateCanvases();
        ClickAt(rect->ScreenRect().center());
    }
    void ClickAt(engine::Vector2 p) {
        Step([=] {
            engine::Input::MouseMove(p.x, p.y);
            engine::Input::MouseButton(0, true);
        });
        Step([=] {
            engine::Input::MouseMove(p.x, p.y);
            engine::Input::MouseButton(0, false);
        });
    }
    bool Logged(const std::string& part) const {
        for (const std::string& l : log)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }

    engine::Runtime rt;
    std::vector<std::string> log;
    engine::Debug::Sink previousSink;
};

}  // namespace services_testing
