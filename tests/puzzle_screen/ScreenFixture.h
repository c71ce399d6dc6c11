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
#include "puzzle_support/PuzzleSceneTest.h"

namespace puzzle_screen {

// The puzzle scene "Game" on a runtime of its own (see PuzzleSceneTest), played by pointer, finger
// and key.
class ScreenTest : public puzzle_support::PuzzleSceneTest {
public:
    ScreenTest();

    // Builds the scene (after the preferences are set) and runs its first frame.
    void Open(int level = 0, bool firstStart = false);

    puzzle::Game* game() const { return puzzle::Game::getInstance(); }
    puzzle::GameSett* sett() const { return puzzle::GameSett::getInstance(); }
    puzzle::PinchZoom* zoom() const { return puzzle::PinchZoom::pinchZoom.get(); }

    // The centre of a cell on screen now.
    engine::Vector2 Cell(int x, int y) const;
    // The centre of an interface object (by its path) on screen now.
    engine::Vector2 At(const std::string& path) const;

    // Mouse: moved with button 0 as it is (one frame).
    void MoveTo(engine::Vector2 p);
    void TapCell(int x, int y) { Tap(Cell(x, y)); }
    // A long press on a cell (held still for a second), ready to drag.
    void HoldCell(int x, int y);
    // Another mouse button (1 right, 2 middle) pressed or released at a point, one frame each.
    void ButtonDown(int button, engine::Vector2 p);
    void ButtonUp(int button, engine::Vector2 p);
    // A key held down or let go (one frame), e.g. "left ctrl".
    void Hold(const std::string& key, bool down);
    // Fingers.
    void FingerDown(int id, engine::Vector2 p);
    void FingerMove(int id, engine::Vector2 p);
    void FingerUp(int id, engine::Vector2 p);

    // The marks, top row first ('#' Yes, '?' Question, '.' None), as the screen's dump shows them.
    std::vector<std::string> Marks() const;
    // Presses a button of the screen as a click of the pointer on it.
    void Click(const std::string& path);
    int loads = 0;  // scene builds of "Game" since the first
};

// A 5x5 level: a square ring with a dot in its middle.
extern const std::vector<std::string> kRing;

}  // namespace puzzle_screen
