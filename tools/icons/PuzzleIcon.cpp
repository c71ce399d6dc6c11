#include "PuzzleIcon.h"

#include <array>
#include <cmath>
#include <vector>

#include "Shapes.h"

namespace icons {

namespace {

constexpr std::array<const char*, 5> kPicture = {".#.#.", "#####", "#####", ".###.", "..#.."};
// The board's square, with the clues above and to the left of it. Below kSmall pixels the clues would
// be noise: the board then fills the tile, and its cells touch so the picture stays readable.
constexpr float kGrid0 = 0.34f, kGrid1 = 0.88f;
constexpr float kCell = (kGrid1 - kGrid0) / 5.0f;
constexpr float kSmallGrid0 = 0.17f, kSmallGrid1 = 0.83f;
constexpr float kSmall = 100.0f;

bool Filled(int col, int row) {
    return kPicture[static_cast<std::size_t>(row)][col] == '#';
}

// The runs of filled cells of a row or a column, as the clues count them.
std::vector<int> Runs(bool column, int index) {
    std::vector<int> runs;
    int run = 0;
    for (int i = 0; i < 5; ++i) {
        const bool on = column ? Filled(index, i) : Filled(i, index);
        if (on)
            ++run;
        else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run)
        runs.push_back(run);
    return runs;
}

// A seven-segment digit in the box (x, y, w, h): whether (u, v) is on one of its strokes.
bool OnDigit(int digit, float u, float v, float x, float y, float w, float h) {
    static constexpr std::array<unsigned, 10> kSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                           0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    const float s = w * 0.28f;  // stroke
    const unsigned on = kSegments[static_cast<std::size_t>(digit) % 10];
    const float mid = y + h * 0.5f;
    struct Bar {
        float x0, y0, x1, y1;
    };
    const std::array<Bar, 7> bars = {{
        {x, y, x + w, y + s},                       // a: top
        {x + w - s, y, x + w, mid + s * 0.5f},      // b: upper right
        {x + w - s, mid - s * 0.5f, x + w, y + h},  // c: lower right
        {x, y + h - s, x + w, y + h},               // d: bottom
        {x, mid - s * 0.5f, x + s, y + h},          // e: lower left
        {x, y, x + s, mid + s * 0.5f},              // f: upper left
        {x, mid - s * 0.5f, x + w, mid + s * 0.5f}  // g: middle
    }};
    for (std::size_t i = 0; i < bars.size(); ++i)
        if ((on >> i) & 1u) {
            const Bar& b = bars[i];
            if (RoundedBox(u, v, b.x0, b.y0, b.x1, b.y1, s * 0.45f) < 0.0f)
                return true;
        }
    return false;
}

// The clue digits of one row (to the left of the board) or one column (above it).
bool OnClue(bool column, int index, float u, float v) {
    const std::vector<int> runs = Runs(column, index);
    const float h = kCell * 0.62f, w = h * 0.55f, gap = w * 0.7f;
    const float total = static_cast<float>(runs.size()) * w + static_cast<float>(runs.size() - 1) * gap;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        float x, y;
        if (column) {
            // Stacked upward from the board's top edge; one digit per run.
            x = kGrid0 + (static_cast<float>(index) + 0.5f) * kCell - w * 0.5f;
            y = kGrid0 - 0.05f - h - static_cast<float>(runs.size() - 1 - i) * (h + gap * 0.8f);
        } else {
            x = kGrid0 - 0.045f - total + static_cast<float>(i) * (w + gap);
            y = kGrid0 + (static_cast<float>(index) + 0.5f) * kCell - h * 0.5f;
        }
        if (OnDigit(runs[i], u, v, x, y, w, h))
            return true;
    }
    return false;
}

}  // namespace

Rgba PuzzleIcon(float u, float v, float pixel) {
    const float tile = RoundedBox(u, v, 0.04f, 0.04f, 0.96f, 0.96f, 0.2f);
    if (tile > 0.0f)
        return {};
    const Rgba paper = Mix({0.98f, 0.95f, 0.88f, 1.0f}, {0.93f, 0.87f, 0.76f, 1.0f}, v);
    const Rgba ink{0.15f, 0.19f, 0.25f, 1.0f}, clue{0.10f, 0.45f, 0.48f, 1.0f};
    const Rgba line{0.62f, 0.56f, 0.47f, 1.0f}, white{1.0f, 1.0f, 1.0f, 1.0f};
    // A soft edge inside the tile's rim.
    Rgba c = tile > -0.012f ? Scaled(paper, 0.93f) : paper;

    const bool small = 1.0f / pixel < kSmall;
    const float g0 = small ? kSmallGrid0 : kGrid0, g1 = small ? kSmallGrid1 : kGrid1;
    const float cell = (g1 - g0) / 5.0f;
    if (u >= g0 && u < g1 && v >= g0 && v < g1) {
        const float fu = (u - g0) / cell, fv = (v - g0) / cell;
        const int col = std::min(4, static_cast<int>(fu)), row = std::min(4, static_cast<int>(fv));
        const float cu = (fu - static_cast<float>(col)) * cell, cv = (fv - static_cast<float>(row)) * cell;
        // Lines at least a pixel wide from kSmall up; the outer frame twice as wide.
        const float thin = small
                               ? (1.0f / pixel >= 32.0f ? std::max(cell * 0.06f, pixel * 0.8f) : cell * 0.06f)
                               : std::max(cell * 0.045f, pixel * 0.9f);
        const float thick =
            small ? std::max(cell * 0.1f, pixel * 0.9f) : std::max(cell * 0.09f, pixel * 1.6f);
        const float edge = std::min({u - g0, g1 - u, v - g0, g1 - v});
        if (edge < thick)
            return ink;
        c = white;
        if (Filled(col, row)) {
            if (small)
                return ink;
            const float inset = std::max(cell * 0.07f, pixel * 0.7f);
            if (RoundedBox(cu, cv, inset, inset, cell - inset, cell - inset, cell * 0.12f) < 0.0f)
                return ink;
        }
        if (cu < thin * 0.5f || cu > cell - thin * 0.5f || cv < thin * 0.5f || cv > cell - thin * 0.5f)
            return line;
        return c;
    }
    if (small)
        return c;
    for (int i = 0; i < 5; ++i)
        if (OnClue(true, i, u, v) || OnClue(false, i, u, v))
            return clue;
    return c;
}

}  // namespace icons
