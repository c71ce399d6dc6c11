#include "puzzle/EndlessMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "puzzle/LevelDifficulty.h"
#include "puzzle/LevelMaker.h"

namespace puzzle {

namespace {

// SplitMix64: a small generator whose numbers are the same everywhere (the standard library's
// distributions are not).
struct Random {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= value < 1, on a grid of 2^-24 so float arithmetic stays exact.
    float Unit() { return static_cast<float>(Next() >> 40) / 16777216.0f; }
};

}  // namespace

std::vector<float> EndlessMaker::Picture(int width, int height, int difficulty, std::uint64_t seed) {
    Random random{seed};
    const int side = std::max(width, height);
    // Easier marks come from a few large blobs, harder ones from more and smaller ones.
    const int blobs = 2 + difficulty + side / 6 + static_cast<int>(random.Unit() * 3);
    const float radius = static_cast<float>(side) * (0.30f - 0.035f * static_cast<float>(difficulty));
    std::vector<float> ink(static_cast<std::size_t>(width) * height, 0.0f);
    const float half = static_cast<float>(width) * 0.5f;
    for (int b = 0; b < blobs; ++b) {
        // A blob on the left half (its mirror on the right), some of them holes in what is there.
        const float cx = random.Unit() * half, cy = random.Unit() * static_cast<float>(height);
        const float r = std::max(1.0f, radius * (0.5f + random.Unit()));
        const float weight = random.Unit() < 0.25f ? -1.0f : 1.0f;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float mx = std::min(std::fabs(px - cx), std::fabs(static_cast<float>(width) - px - cx));
                const float d2 = (mx * mx + (py - cy) * (py - cy)) / (r * r);
                if (d2 < 1.0f)
                    ink[static_cast<std::size_t>(x + y * width)] += weight * (1.0f - d2);
            }
    }
    std::vector<float> lightness(ink.size());
    for (std::size_t i = 0; i < ink.size(); ++i)
        lightness[i] = 1.0f - std::clamp(ink[i], 0.0f, 1.0f);
    return lightness;
}

EndlessMaker::Result EndlessMaker::Make(int width, int height, int difficulty, std::uint64_t seed) {
    width = std::clamp(width, kMinSide, kMaxSide);
    height = std::clamp(height, kMinSide, kMaxSide);
    difficulty = std::clamp(difficulty, LevelDifficulty::kEasiest, LevelDifficulty::kHardest);
    Result best;
    best.width = width;
    best.height = height;
    Random seeds{seed ^ (static_cast<std::uint64_t>(width) << 40) ^
                 (static_cast<std::uint64_t>(height) << 48) ^ (static_cast<std::uint64_t>(difficulty) << 56)};
    const int maxFlips = std::max(2, width * height / 10);
    for (int attempt = 0; attempt < kAttempts * 4; ++attempt) {
        LevelMaker::Picture picture;
        picture.width = width;
        picture.height = height;
        picture.lightness = Picture(width, height, difficulty, seeds.Next());
        const auto made = LevelMaker::Make(picture, width, height, maxFlips);
        ++best.attempts;
        if (!made.made) {
            // A picture the flips could not make fair (or one shade only) does not count as a try,
            // unless nothing has been made yet and the tries run out.
            continue;
        }
        const int mark = LevelDifficulty::OfCells(width, height, made.cells).mark;
        if (best.cells.empty() || std::abs(mark - difficulty) < std::abs(best.difficulty - difficulty)) {
            best.cells = made.cells;
            best.difficulty = mark;
        }
        if (mark == difficulty || best.attempts >= kAttempts)
            break;
    }
    if (best.cells.empty()) {
        // Never seen in practice; a board with one full row is always fair.
        best.cells.assign(static_cast<std::size_t>(width) * height, 0);
        std::fill(best.cells.begin(), best.cells.begin() + width, std::uint8_t{1});
        best.difficulty = LevelDifficulty::OfCells(width, height, best.cells).mark;
    }
    return best;
}

}  // namespace puzzle
