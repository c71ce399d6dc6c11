/*
 * Scores a finished level against the icon it came from and gives either a pass or the first rule
 * it breaks. One pass over the cells gathers the filled share, the flips on each side and the
 * distance from the ink; two neighbour scans of the level then count lone cells and connected
 * groups. Nothing is kept between calls, so levels can be judged from several threads at once.
 */
#include "IconQuality.h"

#include <cmath>
#include <cstdio>

namespace packs {

int IconQuality::Singles(int width, int height, const std::vector<std::uint8_t>& cells) {
    // Positions off the board count as empty, so a lone cell in a corner or on an edge is still a
    // single.
    auto filled = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && cells[static_cast<std::size_t>(x + y * width)];
    };
    int singles = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (filled(x, y) && !filled(x - 1, y) && !filled(x + 1, y) && !filled(x, y - 1) &&
                !filled(x, y + 1))
                ++singles;
    return singles;
}

// Flood fill with an explicit stack: each filled cell not yet seen starts a new piece, and
// everything joined to it is marked before the scan goes on. Diagonal contact does not join, so a
// lone cell is a piece of its own as well as a single.
int IconQuality::Pieces(int width, int height, const std::vector<std::uint8_t>& cells) {
    std::vector<std::uint8_t> seen(cells.size(), 0);
    std::vector<int> stack;
    int pieces = 0;
    for (std::size_t start = 0; start < cells.size(); ++start) {
        if (!cells[start] || seen[start])
            continue;
        ++pieces;
        seen[start] = 1;
        stack.assign(1, static_cast<int>(start));
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % width, y = i / width;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height)
                    continue;
                const std::size_t j = static_cast<std::size_t>(n[0] + n[1] * width);
                if (cells[j] && !seen[j]) {
                    // Marked when pushed, not when popped, so a cell reached from two neighbours
                    // goes on the stack once.
                    seen[j] = 1;
                    stack.push_back(static_cast<int>(j));
                }
            }
        }
    }
    return pieces;
}

IconQuality::Verdict IconQuality::Judge(int width, int height, const std::vector<float>& coverage,
                                        const std::vector<std::uint8_t>& start,
                                        const std::vector<std::uint8_t>& level) {
    Verdict v;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // Guards the indexing below and the divisions by count, which is at least 1 from here on.
    if (width < 1 || height < 1 || coverage.size() != count || start.size() != count ||
        level.size() != count) {
        v.problem = "the grids do not have the board's size";
        return v;
    }
    int filled = 0, iconFilled = 0, iconEmpty = 0, lostFilled = 0, lostEmpty = 0;
    double blur = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool on = level[i] != 0;
        filled += on;
        if (start[i]) {
            ++iconFilled;
            lostFilled += !on;
        } else {
            ++iconEmpty;
            lostEmpty += on;
        }
        // Measured against the level after the flips, so a flip adds to the blur too: a cell 0.9
        // covered adds 0.1 when filled but 0.9 when cleared.
        blur += std::fabs(coverage[i] - (on ? 1.0f : 0.0f));
    }
    v.filledShare = static_cast<float>(filled) / static_cast<float>(count);
    // Each shade is measured against its own total, so a large background cannot hide damage to a
    // small icon. With 20 filled cells of 100 and 2 of them cleared, keptFilled is 0.90 and fails
    // the 0.94 limit, though 98 cells are unchanged. An icon with no cells of one shade gets 0.
    const float keptFilled = iconFilled ? 1.0f - static_cast<float>(lostFilled) / iconFilled : 0.0f;
    const float keptEmpty = iconEmpty ? 1.0f - static_cast<float>(lostEmpty) / iconEmpty : 0.0f;
    v.kept = std::fmin(keptFilled, keptEmpty);
    v.blur = static_cast<float>(blur / static_cast<double>(count));
    v.singles = Singles(width, height, level);
    v.pieces = Pieces(width, height, level);

    char why[160];
    // The first broken rule gives the message, so the order decides what the log reports; the
    // measures in v are all set by now either way.
    if (v.filledShare < kMinFilled || v.filledShare > kMaxFilled) {
        std::snprintf(why, sizeof why, "%.0f%% of the cells filled, not %.0f%% to %.0f%%",
                      v.filledShare * 100, kMinFilled * 100, kMaxFilled * 100);
    } else if (v.kept < kMinKept) {
        std::snprintf(why, sizeof why,
                      "the flips changed %.0f%% of the icon's cells of one shade (at most %.0f%%)",
                      (1 - v.kept) * 100, (1 - kMinKept) * 100);
    } else if (v.blur > kMaxBlur) {
        std::snprintf(why, sizeof why, "the cells follow the ink loosely (%.2f off on average, at most %.2f)",
                      v.blur, kMaxBlur);
    } else if (v.singles > kMaxSingles) {
        std::snprintf(why, sizeof why, "%d scattered single cells (at most %d)", v.singles, kMaxSingles);
    } else if (v.pieces > MaxPieces(width, height)) {
        std::snprintf(why, sizeof why, "broken into %d pieces (at most %d)", v.pieces,
                      MaxPieces(width, height));
    } else {
        v.ok = true;
        return v;
    }
    v.problem = why;
    return v;
}

}  // namespace packs
