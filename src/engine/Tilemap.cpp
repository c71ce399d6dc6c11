/*
 * Keeps an ordered map with entries for filled cells only, so an entry's presence alone answers
 * whether a cell has a tile. Edits that alter nothing leave the revision untouched. World
 * conversions go through the local ones, and take world as local when there is no transform.
 */
#include "engine/Tilemap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Transform.h"

namespace engine {

namespace {
int FloorToCell(float v) {
    // A point on a cell line belongs to the cell above / to the right of it.
    double f = std::floor(static_cast<double>(v));
    // Written as a negation so that NaN, which fails this comparison, lands here too.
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
            ++revision_;
        return;
    }
    // Passes a copy, as try_emplace leaves an existing entry alone and `tile` is still needed for
    // the comparison below.
    auto [it, inserted] = tiles_.try_emplace(cell, tile);
    if (!inserted) {
        if (it->second == tile)
            return;
        it->second = std::move(tile);
    }
    ++revision_;
}

const std::shared_ptr<Tile>& Tilemap::GetTile(Vector3Int cell) const {
    // Outlives the call, so an empty cell can also be answered by reference.
    static const std::shared_ptr<Tile> none;
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? none : it->second;
}

void Tilemap::ClearAllTiles() {
    if (tiles_.empty())
        return;
    tiles_.clear();
    ++revision_;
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
    // A lone tile at (2, 3, 0) gives min (2, 3, 0) and max (3, 4, 1).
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
    entry["revision"] = revision_;
    entry["sortingOrder"] = sortingOrder;
    CellBounds b = cellBounds();
    entry["cellBounds"] = {b.min.x, b.min.y, b.max.x, b.max.y};
}

}  // namespace engine
