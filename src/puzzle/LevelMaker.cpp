/*
 * Make runs the whole path: Scale averages the picture to one shade per cell, Threshold picks the
 * dark side, and OpenCells judges each candidate board by solving the clues it produces. While
 * cells stay open, a greedy loop tries the open cells not yet flipped and keeps the best flip; a
 * last pass tries to undo flips. Scale puts the top row first, while the board counts rows from
 * the bottom.
 */
#include "puzzle/LevelMaker.h"

#include <algorithm>
#include <cmath>

#include "puzzle/LineSolver.h"
#include "puzzle/NonogramSolver.h"
#include "puzzle/PictureClues.h"

namespace puzzle {

namespace {

// Cells line reasoning leaves open on the clues of these cells (each open cell is one a player would
// have to guess).
std::vector<int> OpenCells(int width, int height, const std::vector<std::uint8_t>& cells) {
    // The clues are worked out afresh for each board, since flipping one cell changes the clue of
    // its row and of its column.
    const auto lines = NonogramSolver::LineReasoning(PictureClues::FromCells(width, height, cells));
    std::vector<int> open;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == LineSolver::Unknown)
            open.push_back(static_cast<int>(i));
    return open;
}

}  // namespace

std::vector<float> LevelMaker::Scale(const Picture& picture, int width, int height) {
    // An unusable picture leaves every cell at 1.0 (white), which Make goes on to report as blank.
    std::vector<float> out(static_cast<std::size_t>(width) * height, 1.0f);
    if (picture.width < 1 || picture.height < 1 || width < 1 || height < 1 ||
        picture.lightness.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return out;
    // Each cell covers a rectangle of the picture; pixels count by how much of them it covers.
    const double sx = static_cast<double>(picture.width) / width;
    const double sy = static_cast<double>(picture.height) / height;
    for (int cy = 0; cy < height; ++cy) {
        const double y0 = cy * sy, y1 = (cy + 1) * sy;
        for (int cx = 0; cx < width; ++cx) {
            const double x0 = cx * sx, x1 = (cx + 1) * sx;
            double sum = 0, area = 0;
            for (int py = static_cast<int>(y0); py < std::min<double>(y1, picture.height); ++py) {
                const double wy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
                for (int px = static_cast<int>(x0); px < std::min<double>(x1, picture.width); ++px) {
                    // With 3 pixels over 2 cells sx is 1.5: cell 0 takes pixel 0 with weight 1 and
                    // pixel 1 with 0.5, cell 1 takes the other half of pixel 1 and all of pixel 2.
                    const double wx = std::min<double>(px + 1, x1) - std::max<double>(px, x0);
                    sum += wx * wy * picture.lightness[px + static_cast<std::size_t>(py) * picture.width];
                    area += wx * wy;
                }
            }
            out[cx + static_cast<std::size_t>(cy) * width] = area > 0 ? static_cast<float>(sum / area) : 1.0f;
        }
    }
    return out;
}

float LevelMaker::Threshold(const std::vector<float>& values) {
    // Otsu on 256 bins: the split with the largest spread between the mean shades of the two sides.
    constexpr int kBins = 256;
    std::vector<double> hist(kBins, 0);
    for (float v : values)
        hist[std::clamp(static_cast<int>(v * (kBins - 1) + 0.5f), 0, kBins - 1)] += 1;
    const double total = static_cast<double>(values.size());
    double sumAll = 0;
    for (int i = 0; i < kBins; ++i)
        sumAll += i * hist[i];
    double below = 0, sumBelow = 0, best = -1;
    int split = -1;
    // The last bin is not tried, as nothing would lie above it. Splits with an empty side are
    // skipped, so split stays -1 when all values share a bin.
    for (int i = 0; i < kBins - 1; ++i) {
        below += hist[i];
        sumBelow += i * hist[i];
        const double above = total - below;
        if (below == 0 || above == 0)
            continue;
        const double m0 = sumBelow / below, m1 = (sumAll - sumBelow) / above;
        const double spread = below * above * (m0 - m1) * (m0 - m1);
        if (spread > best) {
            best = spread;
            split = i;
        }
    }
    if (split < 0)
        return 0.5f;
    // Half a bin above split is where rounding moves to the next bin. For values 0 and 1 all
    // splits tie and the first, 0, is kept, giving 0.5 / 255, about 0.002: 0 is filled, 1 is not.
    return (split + 0.5f) / (kBins - 1);  // values in bins up to split are the dark side
}

LevelMaker::Result LevelMaker::Make(const Picture& picture, int width, int height, int maxFlips) {
    Result result;
    const std::vector<float> shade = Scale(picture, width, height);
    const float threshold = Threshold(shade);
    const std::size_t count = shade.size();
    // Board cells count rows from the bottom; the scaled picture is top row first.
    std::vector<std::uint8_t> cells(count);
    std::vector<float> margin(count);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With height 10, board row 0 reads scaled row 9.
            const float v = shade[x + static_cast<std::size_t>(height - 1 - y) * width];
            cells[x + static_cast<std::size_t>(y) * width] = v < threshold ? 1 : 0;
            margin[x + static_cast<std::size_t>(y) * width] = std::fabs(v - threshold);
        }
    }
    const auto filled = std::count(cells.begin(), cells.end(), std::uint8_t{1});
    if (filled == 0 || static_cast<std::size_t>(filled) == count) {
        result.blank = true;
        return result;
    }

    const std::vector<std::uint8_t> start = cells;
    // Without this mark the loop could turn the same cell back and forth.
    std::vector<std::uint8_t> flippedOnce(count, 0);
    std::vector<int> open = OpenCells(width, height, cells);
    int flips = 0;
    while (!open.empty()) {
        // The budget is checked only while cells are open, so maxFlips 0 still accepts a picture
        // that needs no flips.
        if (flips >= maxFlips) {
            result.open = static_cast<int>(open.size());
            return result;
        }
        int best = -1;
        std::size_t bestOpen = 0;
        std::vector<int> bestLeft;
        for (int c : open) {
            if (flippedOnce[c])
                continue;
            // A trial flip, put back before the next candidate. Each costs a full solve, so 20
            // candidates mean 20 solves per round; bestLeft keeps the winner's open cells to save
            // one more.
            cells[c] ^= 1;
            std::vector<int> left = OpenCells(width, height, cells);
            cells[c] ^= 1;
            if (best < 0 || left.size() < bestOpen || (left.size() == bestOpen && margin[c] < margin[best])) {
                best = c;
                bestOpen = left.size();
                bestLeft = std::move(left);
            }
        }
        if (best < 0) {  // every open cell has had its turn
            result.open = static_cast<int>(open.size());
            return result;
        }
        cells[best] ^= 1;
        flippedOnce[best] = 1;
        ++flips;
        open = std::move(bestLeft);
    }

    // Undo the flips the finished level does not need, the most visible (farthest from the threshold)
    // first.
    std::vector<int> changed;
    for (std::size_t i = 0; i < count; ++i)
        if (cells[i] != start[i])
            changed.push_back(static_cast<int>(i));
    std::sort(changed.begin(), changed.end(), [&](int a, int b) { return margin[a] > margin[b]; });
    // An undo stays only if line reasoning still settles the whole board; otherwise the cell is
    // flipped again. Later cells are tested against the board as already reduced.
    for (int c : changed) {
        cells[c] ^= 1;
        if (!OpenCells(width, height, cells).empty())
            cells[c] ^= 1;
    }
    result.made = true;
    result.cells = cells;
    // Counted after the undo pass, so it can be lower than flips.
    for (std::size_t i = 0; i < count; ++i)
        result.flipped += cells[i] != start[i];
    return result;
}

}  // namespace puzzle
