/*
 * Slides the clue numbers and their frame tiles across the board so that they stay at the view's
 * edge, with flat coloured quads to back, cover and mark them. Start creates the quads hidden;
 * each LateUpdate first bounds the zoom, then Pin measures the camera's view and places everything
 * from it. Pin works in board units, one per cell with the grid's bottom left corner at 0, and
 * adds the board's position back for the world and pixel rectangles it stores. FreeCentre, Reveal
 * and Report read those stored results, which are as fresh as the last Pin.
 */
#include "puzzle/CluePin.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "puzzle/Game.h"
#include "puzzle/PinchZoom.h"
#include "puzzle/PuzzleArt.h"

namespace puzzle {

using engine::Vector3;

namespace {

void Place(engine::Transform* t, float x, float y) {
    if (!t)
        return;
    const Vector3 at{x, y, t->localPosition.z};
    if (t->localPosition != at)
        t->localPosition = at;
}

// (cx, cy) is the centre and w by h the size in cells: the quads' sprite is one unit square, so
// the scale is the size. An object being hidden keeps its last place and scale.
void Place(engine::GameObject* g, bool on, float cx, float cy, float w, float h) {
    if (!g)
        return;
    if (on) {
        Place(g->transform(), cx, cy);
        const Vector3 scale{w, h, 1.0f};
        if (g->transform()->localScale != scale)
            g->transform()->localScale = scale;
    }
    if (g->activeSelf() != on)
        g->SetActive(on);
}

// The corners may come in either order: min picks the lower left one and abs keeps the size from
// going negative.
engine::Rect ScreenRect(engine::Camera& cam, Vector3 a, Vector3 b) {
    const Vector3 p = cam.WorldToScreenPoint(a), q = cam.WorldToScreenPoint(b);
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
}

}  // namespace

// The quad hangs under the board, the parent of TilemapBack, so it pans with the grid and takes
// board units; game has to be set by Start for that parent to be found.
engine::GameObject* CluePin::Band(const char* name, int order, engine::Color color) {
    Game* g = game.get();
    engine::Transform* board = g && g->TilemapBack ? g->TilemapBack->transform()->parent() : nullptr;
    engine::GameObject* obj = engine::GameObject::Create(name, board);
    // One white pixel at one pixel per unit, made on the first call and shared by all the quads;
    // each renderer's colour tints it.
    static const std::shared_ptr<engine::Sprite> unit = [] {
        auto tex = std::make_shared<engine::Texture2D>(1, 1);
        tex->SetPixel32(0, 0, {255, 255, 255, 255});
        tex->Apply();
        return engine::Sprite::Create(tex, 1.0f);
    }();
    auto* sr = obj->AddComponent<engine::SpriteRenderer>();
    sr->sprite = unit;
    sr->color = color;
    sr->sortingOrder = order;
    obj->SetActive(false);
    return obj;
}

void CluePin::Start() {
    corner_ = Band("ClueCorner", PuzzleArt::kCornerOrder, cornerColor);
    rowSheet_ = Band("ClueRowSheet", PuzzleArt::kClueSheetOrder, cornerColor);
    colSheet_ = Band("ClueColSheet", PuzzleArt::kClueSheetOrder, cornerColor);
    rowBand_ = Band("ClueRowLight", PuzzleArt::kClueHighlightOrder, highlightColor);
    colBand_ = Band("ClueColLight", PuzzleArt::kClueHighlightOrder, highlightColor);
    Pin();
}

// Bounding the zoom can change the view that Pin measures, so it goes first.
void CluePin::LateUpdate() {
    LimitZoom();
    Pin();
}

void CluePin::LimitZoom() {
    Game* g = game.get();
    PinchZoom* zoom = PinchZoom::Instance();
    engine::Camera* cam = engine::Camera::main();
    if (!g || !zoom || !cam || g->width() == 0)
        return;
    // Read once, before minScale is overwritten below. Read again later it would be the raised
    // limit, which could then never come down for a board with fewer clues. Negative means not
    // read yet.
    if (baseMinScale_ < 0.0f)
        baseMinScale_ = zoom->minScale;
    // Half the view's height that holds the clues and freeCells cells across and down.
    const float aspect = std::max(0.01f, cam->aspect());
    // orthographicSize is half the view's height, so a width is divided by the aspect: 5 clues and
    // 5 free cells at aspect 0.5 need 10 * 0.5 / 0.5 = 10.
    const float across = (static_cast<float>(g->max_length_row) + freeCells) * 0.5f / aspect;
    const float down = (static_cast<float>(g->max_length_col) + freeCells) * 0.5f;
    float limit = std::max({baseMinScale_, across, down});
    // A board that leaves little zoom beyond its fit keeps the zoom's own limit (the clues are then
    // cut rather than the zoom).
    if (limit > zoom->maxScale * 0.8f)
        limit = baseMinScale_;
    if (zoom->minScale != limit)
        zoom->minScale = limit;
    if (cam->orthographicSize < limit)
        zoom->SetZoom(limit);
}

void CluePin::Pin() {
    Game* g = game.get();
    engine::Camera* cam = engine::Camera::main();
    if (!g || !cam || g->width() == 0 || !g->TilemapBack)
        return;
    engine::Transform* board = g->TilemapBack->transform()->parent();
    const Vector3 origin = board ? board->position() : Vector3{};
    const Vector3 lo = cam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const Vector3 hi = cam->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    const float viewTop = std::max(lo.y, hi.y) - origin.y;
    const float viewLeft = std::min(lo.x, hi.x) - origin.x;
    const float W = static_cast<float>(g->width()), H = static_cast<float>(g->height());
    const float maxCol = static_cast<float>(g->max_length_col);
    const float maxRow = static_cast<float>(g->max_length_row);
    constexpr float kSlack = 0.01f;  // a hair past the edge is not cut

    const float viewW = std::fabs(hi.x - lo.x), viewH = std::fabs(hi.y - lo.y);
    // With H = 10, maxCol = 4 and viewTop = 12 the clues would reach 14, so they are pinned; if
    // the view is 15 high all 4 fit and colsY = 12 - 4 = 8.
    colsPinned_ = maxCol > 0.0f && H + maxCol > viewTop + kSlack;
    // Pinned clues leave freeCells cells of the grid in view; in a view too small for that (a small
    // board zoomed in to the limit) the clues farthest from the grid are cut off, down to one.
    const float colsShown = std::min(maxCol, std::max(1.0f, viewH - freeCells));
    // The clues nearest the grid are at the bottom of this area, so a short view cuts the top:
    // with 2 of 4 shown and viewTop = 12, the area spans 10 to 14. The clamp keeps it from
    // floating above its natural place H or dropping past the grid's lower edge.
    const float colsY = colsPinned_ ? std::clamp(viewTop - colsShown, -maxCol, H) : H;
    rowsPinned_ = maxRow > 0.0f && -maxRow < viewLeft - kSlack;
    const float rowsShown = std::min(maxRow, std::max(1.0f, viewW - freeCells));
    // Here the nearest clues are at the right end, so the hidden ones go off to the left: maxRow =
    // 4 with 2 shown and viewLeft = -1 gives rowsX = -3, leaving -1 to 1 in view.
    const float rowsX = rowsPinned_ ? std::clamp(viewLeft - (maxRow - rowsShown), -maxRow, W) : -maxRow;

    // Frame tiles and numbers have separate parents and must get the same offset, or the numbers
    // would leave their cells.
    Place(g->TilemapBack_Cols ? g->TilemapBack_Cols->transform() : nullptr, 0.0f, colsY);
    Place(g->ColsObj, 0.0f, colsY);
    Place(g->TilemapBack_Rows ? g->TilemapBack_Rows->transform() : nullptr, rowsX, 0.0f);
    Place(g->RowsObj, rowsX, 0.0f);

    // One pinned area is enough to need the corner: column clues pulled down to colsY = 8 on a
    // grid 10 high stand level with the row clues of rows 8 and 9, which must not show beside
    // them.
    Place(corner_.get(), maxRow > 0.0f && maxCol > 0.0f && (colsPinned_ || rowsPinned_),
          rowsX + maxRow * 0.5f, colsY + maxCol * 0.5f, maxRow, maxCol);
    // Pinned over the grid, the clue areas stand on a sheet of their own so the grid does not show
    // between their cells.
    Place(rowSheet_.get(), rowsPinned_, rowsX + maxRow * 0.5f, H * 0.5f, maxRow, H);
    Place(colSheet_.get(), colsPinned_, W * 0.5f, colsY + maxCol * 0.5f, W, maxCol);
    const engine::Vector3Int focus = g->FocusCell();
    const bool lit = focus.x >= 0 && !g->HasPause;
    // Cell 6 spans 6 to 7, so the band's centre is at 6.5.
    Place(rowBand_.get(), lit && maxRow > 0.0f, rowsX + maxRow * 0.5f, static_cast<float>(focus.y) + 0.5f,
          maxRow, 1.0f);
    Place(colBand_.get(), lit && maxCol > 0.0f, static_cast<float>(focus.x) + 0.5f, colsY + maxCol * 0.5f,
          1.0f, maxCol);

    // Only a pinned area takes room from the free part; unpinned clues move with the board and
    // cover no cells.
    const float freeLeft = rowsPinned_ ? rowsX + maxRow : viewLeft;
    const float freeTop = colsPinned_ ? colsY : viewTop;
    const float viewRight = std::max(lo.x, hi.x) - origin.x, viewBottom = std::min(lo.y, hi.y) - origin.y;
    free_ = {origin.x + freeLeft, origin.y + viewBottom, std::max(0.0f, viewRight - freeLeft),
             std::max(0.0f, freeTop - viewBottom)};

    colsRect_ = maxCol > 0.0f ? ScreenRect(*cam, origin + Vector3{0.0f, colsY, 0.0f},
                                           origin + Vector3{W, colsY + maxCol, 0.0f})
                              : engine::Rect{};
    rowsRect_ = maxRow > 0.0f ? ScreenRect(*cam, origin + Vector3{rowsX, 0.0f, 0.0f},
                                           origin + Vector3{rowsX + maxRow, H, 0.0f})
                              : engine::Rect{};
}

engine::Vector3 CluePin::FreeCentre() const {
    return {free_.center().x, free_.center().y, 0.0f};
}

// Works from the free part the last Pin stored, and does nothing while that is empty.
void CluePin::Reveal(int x, int y) {
    Game* g = game.get();
    PinchZoom* zoom = PinchZoom::Instance();
    engine::GameObject* board = zoom ? zoom->scrollPanel.get() : nullptr;
    if (!g || !board || free_.width <= 0.0f || free_.height <= 0.0f)
        return;
    const Vector3 at = board->transform()->position();
    auto shift = [](float cellLo, float lo, float hi) {
        // How far the board must move so [cellLo, cellLo + 1] lies in [lo, hi] (the near edge first).
        if (cellLo < lo)
            return lo - cellLo;
        // For a cell from 8 to 9 and a free part from 0 to 6 this is max(-8, -3) = -3, the
        // shortest move that fits. When the free part is narrower than a cell, the larger value
        // lines up the near edge instead.
        if (cellLo + 1.0f > hi)
            return std::max(lo - cellLo, hi - (cellLo + 1.0f));
        return 0.0f;
    };
    const float dx = shift(at.x + static_cast<float>(x), free_.xMin(), free_.xMax());
    const float dy = shift(at.y + static_cast<float>(y), free_.yMin(), free_.yMax());
    if (dx == 0.0f && dy == 0.0f)
        return;
    // DeltaPos is zero during this Move and gets its value back afterwards, so a jump to a cell
    // leaves no trace in it.
    const Vector3 keep = zoom->DeltaPos;
    zoom->DeltaPos = {};
    const Vector3 local = board->transform()->localPosition;
    zoom->Move({local.x + dx, local.y + dy, local.z});
    zoom->DeltaPos = keep;
    // The board has moved under the view, so the clue areas and the free part are worked out again
    // at once; a second Reveal in the same frame then starts from current values.
    Pin();
}

// Each rectangle is written as an array of x, y, width and height in screen pixels.
void CluePin::Report(nlohmann::json& entry) const {
    auto rect = [](const engine::Rect& r) { return nlohmann::json{r.x, r.y, r.width, r.height}; };
    entry["columnClues"] = rect(colsRect_);
    entry["rowClues"] = rect(rowsRect_);
    entry["columnsPinned"] = colsPinned_;
    entry["rowsPinned"] = rowsPinned_;
    if (engine::Camera* cam = engine::Camera::main())
        entry["view"] = rect(cam->pixelRect());
}

}  // namespace puzzle
