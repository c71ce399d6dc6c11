#pragma once

namespace scenes {

// "Game" of the puzzle: the board of the level in "Level" (frame, clue numbers, marks, a background
// card) under an orthographic camera that sees it between the top and bottom bars, its zoom and pan,
// the pointer-over-interface test, a message panel, and the screen's bars and panels (help, clear
// question, completion with the finished picture, rate prompt, loading) with their buttons. The level
// settings are made here when no earlier screen made them.
class PuzzleScene {
public:
    static constexpr const char* kName = "Game";

    static void Register();
    static void Build();

    // Farthest zoom out allowed before the first fit: above the fitted size of any shipped level in
    // any window shape the game supports (a 25x25 level with its clues fits in about 35 units).
    static constexpr float kMaxScale = 400.0f;
    static constexpr float kMinScale = 2.0f;  // closest zoom in: about four cells across the height
};

}  // namespace scenes
