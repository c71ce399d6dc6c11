#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Tile.h"
#include "engine/Vector3.h"
#include "engine/Vector3Int.h"
#include "engine/render/Drawable.h"

namespace engine {

// A flat grid of one-unit square cells in the object's local x-y plane, each cell holding at most one
// tile. Cell (x, y) covers local x from x to x + 1 and y from y to y + 1: CellToLocal gives a cell's
// lower-left corner and GetCellCenterLocal its centre. The grid has no depth: every point converts to a
// cell with z = 0, and cells are addressed by (x, y, z) with z kept as given.
//
// Drawing: each tile's sprite is drawn centred on its cell at the sprite's own size (its pixels per
// unit), tinted by the tile's colour times the map's `color`. Maps with a higher `sortingOrder` are drawn
// over lower ones. `revision()` grows on every change of the cells (and of anything else drawn), so a
// renderer can rebuild its batch only when it changed.
class Tilemap : public Drawable {
    ENGINE_COMPONENT(Tilemap)

public:
    // The cells that hold a tile: `min` inclusive, `max` exclusive; both zero when the map is empty.
    struct CellBounds {
        Vector3Int min;
        Vector3Int max;
        Vector3Int size() const { return max - min; }
        bool operator==(const CellBounds&) const = default;
    };

    // Puts `tile` into the cell; a null tile empties it.
    void SetTile(Vector3Int cell, std::shared_ptr<Tile> tile);
    const std::shared_ptr<Tile>& GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return tiles_.count(cell) != 0; }
    void ClearAllTiles();
    int tileCount() const { return static_cast<int>(tiles_.size()); }

    // Every cell holding a tile, in cell order (x, then y, then z).
    const std::map<Vector3Int, std::shared_ptr<Tile>>& tiles() const { return tiles_; }
    CellBounds cellBounds() const;

    // Cell and point conversions. Local points are in this object's space, world points in the scene's.
    static Vector3 CellToLocal(Vector3Int cell);
    static Vector3 GetCellCenterLocal(Vector3Int cell);
    static Vector3Int LocalToCell(Vector3 local);
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;

    Color color() const { return color_; }
    void set_color(Color c) { Set(color_, c); }
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { Set(sortingOrder_, order); }

    void Sync() override;
    void Collect(const RenderQueue::View& view, RenderQueue::Pass& pass) const override;
    void Report(nlohmann::json& entry) const override;

private:
    // A cell that shows something, in drawing order: the cells of one map do not overlap, so they are
    // drawn texture by texture, and a board of a few kinds of tile is a few draws.
    struct DrawnCell {
        const Texture2D* texture;  // the order they are drawn in, never read through
        Vector3Int cell;
        const Tile* tile;
    };

    std::map<Vector3Int, std::shared_ptr<Tile>> tiles_;
    Color color_ = Color::white();
    int sortingOrder_ = 0;
    std::vector<DrawnCell> drawn_;
    std::uint64_t drawnRevision_ = 0;     // the revision `drawn_` was made at
    std::uint64_t textureRevisions_ = 0;  // the sum over the drawn cells' textures at the last Sync
};

}  // namespace engine
