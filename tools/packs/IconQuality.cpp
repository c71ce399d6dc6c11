#include "IconQuality.h"

#include <cmath>
#include <cstdio>

namespace packs {

int IconQuality::Singles(int width, int height, const std::vector<std::uint8_t>& cells) {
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

IconQuality::Verdict IconQuality::Judge(int width, int height, const std::vector<float>& coverage,
                                        const std::vector<std::uint8_t>& start,
                                        const std::vector<std::uint8_t>& level) {
    Verdict v;
    const std::size_t count = static_cast<std::size_t>(width) * height;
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
        blur += std::fabs(coverage[i] - (on ? 1.0f : 0.0f));
    }
    v.filledShare = static_cast<float>(filled) / static_cast<float>(count);
    const float keptFilled = iconFilled ? 1.0f - static_cast<float>(lostFilled) / iconFilled : 0.0f;
    const float keptEmpty = iconEmpty ? 1.0f - static_cast<float>(lostEmpty) / iconEmpty : 0.0f;
    v.kept = std::fmin(keptFilled, keptEmpty);
    v.blur = static_cast<float>(blur / static_cast<double>(count));
    v.singles = Singles(width, height, level);

    char why[160];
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
    } else {
        v.ok = true;
        return v;
    }
    v.problem = why;
    return v;
}

}  // namespace packs
