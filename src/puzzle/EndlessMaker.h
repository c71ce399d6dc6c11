#pragma once

#include <cstdint>
#include <vector>

namespace puzzle {

// Makes a fresh puzzle of any size from a seed: a random picture grown by a simple rule (soft blobs,
// mirrored left to right), made fair by the level maker's flip search (unique and solved by line
// reasoning alone). Several pictures are tried, their blobs finer for a harder mark, and the first one
// the difficulty measure gives the asked mark is kept (else the closest of them). No clock is read:
// the same size, mark and seed give the same puzzle on every machine.
class EndlessMaker {
public:
    struct Result {
        int width = 0, height = 0;
        std::vector<std::uint8_t> cells;  // cells[x + y * width], y from the bottom row, 1 filled
        int difficulty = 0;               // the mark the puzzle measures
        int attempts = 0;                 // pictures tried
    };

    static constexpr int kMinSide = 5;
    static constexpr int kMaxSide = 25;
    static constexpr int kAttempts = 8;

    // Sides are clamped to 5..25 and the mark to 1..5.
    static Result Make(int width, int height, int difficulty, std::uint64_t seed);

    // The picture of one attempt: lightness 0 (ink) .. 1, top row first.
    static std::vector<float> Picture(int width, int height, int difficulty, std::uint64_t seed);
};

}  // namespace puzzle
