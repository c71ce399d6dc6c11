#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "puzzle/Game.h"
#include "puzzle/GameSett.h"
#include "puzzle/PinchZoom.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace puzzle_screen {

// The puzzle scene "Game" on a runtime of its own, with a data folder, the given level pictures and
// the recording audio. Input is fed frame by frame as the window's event pump would; frames last 1/60 s
// unless a step says otherwise. Screen points are pixels from the bottom left.
class ScreenTest : public ::testing::Test {
public:
    ScreenTest();
    ~ScreenTest() override;

    // Level pictures as text, top row first ('#' black, '.' white); written as the level folder.
    void Levels(const std::vector<std::vector<std::string>>& pictures);
    // Builds the scene (after the preferences are set) and runs its first frame.
    void Open(int level = 0, bool firstStart = false);

    puzzle::Game* game() const { return puzzle::Game::getInstance(); }
    puzzle::GameSett* sett() const { return puzzle::GameSett::getInstance(); }
    puzzle::PinchZoom* zoom() const { return puzzle::PinchZoom::pinchZoom.get(); }

    // One frame of `dt` seconds; `feed` gives its input.
    void Step(const std::function<void()>& feed = {}, double dt = 1.0 / 60.0);
    void Frames(int n);
    void Wait(double seconds);

    // The centre of a cell on screen now.
    engine::Vector2 Cell(int x, int y) const;
    // The centre of an interface object (by its path) on screen now.
    engine::Vector2 At(const std::string& path) const;

    // Mouse: button 0 pressed at a point, moved, released (one frame each).
    void Down(engine::Vector2 p);
    void MoveTo(engine::Vector2 p);
    void Up(engine::Vector2 p);
    void Tap(engine::Vector2 p);
    void TapCell(int x, int y) { Tap(Cell(x, y)); }
    // A long press on a cell (held still for a second), ready to drag.
    void HoldCell(int x, int y);
    // A key pressed in one frame and released in the next (a script key name: "escape", "ac back").
    void Key(const std::string& name);
    // Fingers.
    void FingerDown(int id, engine::Vector2 p);
    void FingerMove(int id, engine::Vector2 p);
    void FingerUp(int id, engine::Vector2 p);

    // The marks, top row first ('#' Yes, '?' Question, '.' None), as the screen's dump shows them.
    std::vector<std::string> Marks() const;
    // Presses a button of the screen as a click of the pointer on it.
    void Click(const std::string& path);
    bool Shown(const std::string& path) const;
    int ErrorsWith(const std::string& part) const;
    int loads = 0;  // scene builds of "Game" since the first

    test_support::TempDir dir{"puzzle-screen"};
    test_support::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;
};

// A 5x5 level: a square ring with a dot in its middle.
extern const std::vector<std::string> kRing;

}  // namespace puzzle_screen
