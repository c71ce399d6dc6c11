#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/PictureClues.h"

namespace puzzle {

// How much line reasoning a level asks for, as a mark from 1 (a relaxed level) to 5 (a long chain of
// deductions). The reasoning goes in rounds, as a player works: each round looks at every row and
// every column once with what the previous round left known, and settles what that line alone allows.
// A level where most cells fall in the first rounds is easy; one where each round only opens the way
// for a few cells of the next is hard. The mark follows the number of rounds and how little the first
// round gives away, and is the same for the same clues on every machine (no timing in it).
class LevelDifficulty {
public:
    struct Measure {
        // 1..5; 0 when line reasoning alone does not solve the level (or the clues contradict).
        int mark = 0;
        // Rounds until every cell was settled.
        int rounds = 0;
        // Share of the cells settled in the first round (0..1).
        float firstRound = 0.0f;
        // The score the mark is cut from (rounds, weighed by what the first round left open).
        float score = 0.0f;
    };

    static constexpr int kEasiest = 1;
    static constexpr int kHardest = 5;

    static Measure Of(const PictureClues& clues);
    // The same for cells[x + y * width], 1 for filled.
    static Measure OfCells(int width, int height, const std::vector<std::uint8_t>& cells);
    // The mark a score falls on.
    static int MarkFor(float score);
    // A word for a mark, as the menu shows it ("Easy" .. "Expert").
    static const char* Name(int mark);
};

}  // namespace puzzle
