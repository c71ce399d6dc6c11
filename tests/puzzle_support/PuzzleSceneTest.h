#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace puzzle_support {

// The puzzle's scenes on a runtime of their own, with a data folder, the level pictures a test gives and
// the recording audio; the game's single instances are let go when the test ends. Input is fed frame by
// frame as the window's event pump would; frames last 1/60 s unless a step says otherwise. Screen points
// are pixels from the bottom left. A test's fixture registers the scenes it builds.
class PuzzleSceneTest : public ::testing::Test {
    test_support::FreshProcess fresh_;  // first: made before the runtime, gone after it

public:
    explicit PuzzleSceneTest(const std::string& folder);
    ~PuzzleSceneTest() override;

    // Level pictures as text; written as the level folder.
    void Levels(const std::vector<std::vector<std::string>>& pictures);

    // One frame of `dt` seconds; `feed` gives its input.
    void Step(const std::function<void()>& feed = {}, double dt = 1.0 / 60.0);
    void Frames(int n);
    void Wait(double seconds);

    engine::GameObject* Find(const std::string& path) const;
    bool Shown(const std::string& path) const;

    // Mouse: button 0 pressed at a point, released (one frame each); a tap is both.
    void Down(engine::Vector2 p);
    void Up(engine::Vector2 p);
    void Tap(engine::Vector2 p);
    // A key pressed in one frame and released in the next (a script key name: "escape", "ac back").
    void Key(const std::string& name);

    int ErrorsWith(const std::string& part) const;

    test_support::TempDir dir;
    test_support::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;
};

}  // namespace puzzle_support
