/*
 * Lays out active children in rows of equal cells, with marked children taking a line of their
 * own. FitHeight measures the children at the width the object will have and writes its height;
 * PlaceChildren later sets each child's anchors, size and position inside the finished rectangle.
 * Both rely on HeightOf, so its rules for breaking rows must match the placing loop. Nothing is
 * cached: children and columns are worked out anew on each call.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/GridFullRow.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Inactive children and those without a RectTransform take no cell, so they leave no gap in the
// grid.
std::vector<RectTransform*> Cells(const GameObject* go) {
    std::vector<RectTransform*> out;
    for (const auto& c : go->children())
        if (c->activeSelf())
            if (RectTransform* rt = c->GetComponent<RectTransform>())
                out.push_back(rt);
    return out;
}

// The share of the spare width that goes to the left of the grid.
float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0.0f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.5f;
    }
}

float AlignY(TextAnchor a) {  // 0 top, 1 bottom
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0.0f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.5f;
    }
}

}  // namespace

int GridLayoutGroup::ColumnsFor(float width) const {
    if (columns > 0)
        return columns;
    float step = cellSize.x + spacing.x;
    if (!(step > 0.0f))
        return 1;
    // n cells have only n - 1 gaps, so one spacing is added before dividing: width 320, cells 100,
    // spacing 10 and no padding give 330 / 110 = 3. The small term keeps rounding from losing a
    // column on an exact fit.
    float avail = width - padding.left - padding.right + spacing.x;
    int n = static_cast<int>(std::floor(avail / step + 1e-4f));
    return std::max(1, n);
}

float GridLayoutGroup::HeightFor(int count, float width) const {
    int cols = ColumnsFor(width);
    int rows = count > 0 ? (count + cols - 1) / cols : 0;
    return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

float GridLayoutGroup::HeightOf(const std::vector<RectTransform*>& cells, float width) const {
    // Runs of cells between full rows each make rows of `cols`; a full row is its own height.
    const int cols = ColumnsFor(width);
    float h = 0.0f;
    int rows = 0, inRun = 0;
    // Rounds a run up to whole rows. With 3 columns, 4 cells, a full row and 2 cells make 2 + 1 =
    // 3 rows and 4 lines, hence 3 gaps. An empty run adds nothing, so full rows may be adjacent.
    auto closeRun = [&] {
        rows += (inRun + cols - 1) / cols;
        inRun = 0;
    };
    int lines = 0;
    for (RectTransform* c : cells) {
        if (const GridFullRow* full = c->gameObject()->GetComponent<GridFullRow>()) {
            closeRun();
            h += full->height;
            ++lines;
        } else {
            ++inRun;
        }
    }
    closeRun();
    lines += rows;
    return padding.top + padding.bottom + h + rows * cellSize.y + std::max(0, lines - 1) * spacing.y;
}

void GridLayoutGroup::FitHeight(RectTransform& self, const Rect& parentRect) {
    if (!fitContentHeight || !gameObject())
        return;
    float width = self.SizeIn(parentRect.size()).x;
    float h = HeightOf(Cells(gameObject()), width);
    // sizeDelta excludes the anchors' span: a 900 high grid stretched over a 600 high parent
    // stores 300.
    self.sizeDelta.y = h - parentRect.height * (self.anchorMax.y - self.anchorMin.y);
}

void GridLayoutGroup::PlaceChildren(const Rect& r) {
    if (!gameObject())
        return;
    std::vector<RectTransform*> cells = Cells(gameObject());
    int n = static_cast<int>(cells.size());
    if (n == 0)
        return;
    // The widest run of cells decides the grid's width (a list of a few cells stays centred as before).
    int longestRun = 0, run = 0;
    for (RectTransform* c : cells) {
        run = c->gameObject()->GetComponent<GridFullRow>() ? 0 : run + 1;
        longestRun = std::max(longestRun, run);
    }
    // When longestRun is the smaller, each run fits one row either way, so HeightOf's own column
    // count still gives the right height. The lower bound covers children that are all full rows.
    int cols = std::max(1, std::min(ColumnsFor(r.width), longestRun));
    float needW = cols * cellSize.x + (cols - 1) * spacing.x;
    float needH = HeightOf(cells, r.width) - padding.top - padding.bottom;
    float availW = r.width - padding.left - padding.right;
    float availH = r.height - padding.top - padding.bottom;
    float left = r.xMin() + padding.left + (availW - needW) * AlignX(childAlignment);
    float top = r.yMax() - padding.top - (availH - needH) * AlignY(childAlignment);
    float y = top;  // the top of the row being filled
    int col = 0;
    for (int i = 0; i < n; ++i) {
        RectTransform* c = cells[static_cast<size_t>(i)];
        // With both anchors on one point, sizeDelta is the child's real size.
        c->anchorMin = c->anchorMax = {0.0f, 1.0f};
        if (const GridFullRow* full = c->gameObject()->GetComponent<GridFullRow>()) {
            // A partly filled row is ended first; a row that was just filled has already moved y
            // down and reset col.
            if (col > 0) {
                y -= cellSize.y + spacing.y;
                col = 0;
            }
            c->sizeDelta = {needW, full->height};
            c->set_anchoredPosition(
                {left - r.xMin() + needW * c->pivot.x, y - r.yMax() - full->height * (1.0f - c->pivot.y)});
            y -= full->height + spacing.y;
            continue;
        }
        float x = left + col * (cellSize.x + spacing.x);
        c->sizeDelta = cellSize;
        // Relative to the top-left corner of this rectangle, which is where the anchors now are.
        c->set_anchoredPosition(
            {x - r.xMin() + cellSize.x * c->pivot.x, y - r.yMax() - cellSize.y * (1.0f - c->pivot.y)});
        if (++col == cols) {
            col = 0;
            y -= cellSize.y + spacing.y;
        }
    }
}

}  // namespace engine
