/*
 * Keeps a sparse map of cells to shared tiles and draws it as one batch of sprite quads. Edits
 * touch the drawable's revision; Sync sees the new revision and rebuilds a flat list sorted by
 * texture, which Collect walks. That list holds raw tile pointers kept alive by the cell map, so
 * Sync must run between an edit and the next Collect.
 */
#include "engine/Tilemap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Transform.h"
#include "engine/render/QuadBuilder.h"

namespace engine {

namespace {
// Floors instead of truncating, so -0.25 lands in cell -1, not 0.
int FloorToCell(float v) {
    // A point on a cell line belongs to the cell above / to the right of it.
    double f = std::floor(static_cast<double>(v));
    // Casting an out-of-range double to int is undefined, so both ends saturate. The negated test
    // is also true for NaN, which yields the lowest int.
    if (!(f > -2147483648.0))
        return std::numeric_limits<int>::min();
    if (!(f < 2147483647.0))
        return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}
}  // namespace

void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<Tile> tile) {
    if (!tile) {
        if (tiles_.erase(cell) != 0)
            Touch();
        return;
    }
    // Passes `tile` as a copy, so it is still whole for the comparison and move below. Setting the
    // same tile again leaves the revision alone.
    auto [it, inserted] = tiles_.try_emplace(cell, tile);
    if (!inserted) {
        if (it->second == tile)
            return;
        it->second = std::move(tile);
    }
    Touch();
}

void Tilemap::Sync() {
    Drawable::Sync();
    if (drawnRevision_ != revision()) {
        drawn_.clear();
        for (const auto& [cell, tile] : tiles_)
            if (tile && tile->sprite && tile->sprite->size().x > 0.0f)
                drawn_.push_back({tile->sprite->texture().get(), cell, tile.get()});
        // Stable, so cells sharing a texture stay in cell order.
        std::stable_sort(drawn_.begin(), drawn_.end(),
                         [](const DrawnCell& a, const DrawnCell& b) { return a.texture < b.texture; });
        drawnRevision_ = revision();
    }
    // Read through the tiles (a tile is shared content: its sprite may have been replaced).
    std::uint64_t textures = 0;
    for (const DrawnCell& c : drawn_)
        if (const Sprite* sp = c.tile->sprite.get(); sp && sp->texture())
            textures += sp->texture()->revision();
    // The sum stands in for every drawn texture's revision, so one Apply() on any of them shows up
    // here.
    if (textures != textureRevisions_) {
        textureRevisions_ = textures;
        Touch();
        // Takes over the revision just bumped; otherwise the next Sync would rebuild the list for
        // a change of pixels only.
        drawnRevision_ = revision();
    }
}

void Tilemap::Collect(const RenderQueue::View& view, RenderQueue::Pass& pass) const {
    // Each set cell shows its tile's sprite centred on the cell, tinted by tile and map colour.
    QuadBuilder quads(view, pass, RenderQueue::QuadShade::Sprite);
    const Matrix4x4& m = worldMatrix();
    for (const DrawnCell& c : drawn_) {
        if (!c.tile->sprite)
            continue;
        const Sprite& sp = *c.tile->sprite;
        Vector2 size = sp.size();
        Vector2 pv = sp.pivot();
        // The pivot is applied by SpriteQuad; shift so the sprite's centre sits on the cell's.
        Vector3 centre = GetCellCenterLocal(c.cell);
        // With a 1x1 sprite and pivot (0, 0), cell (2, 3) has its centre at (2.5, 3.5) and the
        // pivot goes to (2, 3).
        Vector3 at{centre.x + (pv.x - 0.5f) * size.x, centre.y + (pv.y - 0.5f) * size.y, 0.0f};
        quads.SpriteQuad(sp, m, at, false, false, c.tile->color * color_);
    }
    quads.Finish(memberId(), revision(), sortingOrder_,
                 Vector3::Distance(transform()->position(), view.position));
}

const std::shared_ptr<Tile>& Tilemap::GetTile(Vector3Int cell) const {
    // Gives empty cells a null pointer that outlives the call, since the result is a reference.
    static const std::shared_ptr<Tile> none;
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? none : it->second;
}

void Tilemap::ClearAllTiles() {
    if (tiles_.empty())
        return;
    tiles_.clear();
    Touch();
}

Tilemap::CellBounds Tilemap::cellBounds() const {
    if (tiles_.empty())
        return {};
    Vector3Int lo = tiles_.begin()->first;
    Vector3Int hi = lo;
    for (const auto& [c, t] : tiles_) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    // Adding one makes `max` exclusive: a lone tile at (2, 3, 0) gives (2, 3, 0) to (3, 4, 1).
    return {lo, hi + Vector3Int{1, 1, 1}};
}

Vector3 Tilemap::CellToLocal(Vector3Int cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f};
}

Vector3 Tilemap::GetCellCenterLocal(Vector3Int cell) {
    return {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0.0f};
}

Vector3Int Tilemap::LocalToCell(Vector3 local) {
    return {FloorToCell(local.x), FloorToCell(local.y), 0};
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    Transform* t = transform();
    return t ? t->TransformPoint(CellToLocal(cell)) : CellToLocal(cell);
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    Transform* t = transform();
    return t ? t->TransformPoint(GetCellCenterLocal(cell)) : GetCellCenterLocal(cell);
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    Transform* t = transform();
    return LocalToCell(t ? t->InverseTransformPoint(world) : world);
}

void Tilemap::Report(nlohmann::json& entry) const {
    entry["tiles"] = tiles_.size();
    entry["revision"] = revision();
    entry["sortingOrder"] = sortingOrder_;
    CellBounds b = cellBounds();
    entry["cellBounds"] = {b.min.x, b.min.y, b.max.x, b.max.y};
}

}  // namespace engine
