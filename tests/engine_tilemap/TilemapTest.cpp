// Tile maps: cells, conversions between points and cells, the change counter the renderer watches.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Tilemap.h"

using namespace engine;

namespace {

// Each call builds a new texture, sprite and tile. The tests compare tiles by pointer, so two
// calls give different tiles even under the same name.
std::shared_ptr<Tile> MakeTile(const char* name) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    return Tile::Create(Sprite::Create(tex, 4.0f), Color::white(), name);
}

TEST(Tilemap, CellsHoldOneTileEachAndCountChanges) {
    Runtime rt;
    auto* go = GameObject::Create("map");
    auto* map = go->AddComponent<Tilemap>();
    auto a = MakeTile("a"), b = MakeTile("b");
    EXPECT_FALSE(map->HasTile({0, 0, 0}));
    EXPECT_EQ(map->GetTile({0, 0, 0}), nullptr);
    EXPECT_EQ(map->cellBounds(), Tilemap::CellBounds{});

    // Read again before later steps, so that a check covers one change. Only growth matters, not
    // by how much the counter rises.
    std::uint64_t r = map->revision();
    map->SetTile({2, -1, 0}, a);
    EXPECT_GT(map->revision(), r);
    r = map->revision();
    map->SetTile({2, -1, 0}, a);  // the same tile again is no change
    EXPECT_EQ(map->revision(), r);
    map->SetTile({2, -1, 0}, b);
    EXPECT_GT(map->revision(), r);
    EXPECT_EQ(map->GetTile({2, -1, 0}), b);
    EXPECT_FALSE(map->HasTile({2, -1, 1}));  // z is part of the address

    map->SetTile({-3, 4, 0}, a);
    EXPECT_EQ(map->tileCount(), 2);
    Tilemap::CellBounds bounds = map->cellBounds();
    EXPECT_EQ(bounds.min, (Vector3Int{-3, -1, 0}));
    // min is inclusive and max is one past the last cell: the highest used x, y and z are 2, 4 and
    // 0, which gives (3, 5, 1).
    EXPECT_EQ(bounds.max, (Vector3Int{3, 5, 1}));
    std::vector<Vector3Int> order;
    for (const auto& [cell, tile] : map->tiles())
        order.push_back(cell);
    // The cell set last comes first, so tiles() does not follow insertion order. x decides before
    // y here: -3 precedes 2 although 4 is above -1.
    EXPECT_EQ(order, (std::vector<Vector3Int>{{-3, 4, 0}, {2, -1, 0}}));

    r = map->revision();
    // Setting a null tile empties the cell, and removing a tile counts as a change.
    map->SetTile({-3, 4, 0}, nullptr);
    EXPECT_FALSE(map->HasTile({-3, 4, 0}));
    EXPECT_GT(map->revision(), r);
    map->ClearAllTiles();
    EXPECT_EQ(map->tileCount(), 0);
}

TEST(Tilemap, PointsAndCellsConvertThroughTheObjectsPlacement) {
    Runtime rt;
    auto* parent = GameObject::Create("board");
    parent->transform()->localPosition = {10.0f, 0.0f, 0.0f};
    auto* go = GameObject::Create("map", parent->transform());
    go->transform()->localPosition = {-3.0f, 5.0f, 0.0f};
    auto* map = go->AddComponent<Tilemap>();

    // The local conversions are static and ignore placement: a cell is one unit wide, and its
    // centre lies half a unit in from the corner on x and y.
    EXPECT_EQ(Tilemap::CellToLocal({2, 3, 0}), (Vector3{2.0f, 3.0f, 0.0f}));
    EXPECT_EQ(Tilemap::GetCellCenterLocal({2, 3, 0}), (Vector3{2.5f, 3.5f, 0.0f}));
    // Parent and child offsets add up: 10 - 3 = 7 in x and 5 in y, which is the corner of cell (0,
    // 0, 0). The centre of cell (1, 0, 0) is then at 7 + 1.5 = 8.5 and 5 + 0.5 = 5.5.
    EXPECT_EQ(map->CellToWorld({0, 0, 0}), (Vector3{7.0f, 5.0f, 0.0f}));
    EXPECT_EQ(map->GetCellCenterWorld({1, 0, 0}), (Vector3{8.5f, 5.5f, 0.0f}));

    struct Case {
        Vector3 world;
        Vector3Int cell;
    };
    const Case cases[] = {
        {{7.0f, 5.0f, 0.0f}, {0, 0, 0}},      // a cell's lower-left corner belongs to it
        {{7.999f, 5.999f, 0.0f}, {0, 0, 0}},  // just inside its upper-right corner
        {{8.0f, 6.0f, 0.0f}, {1, 1, 0}},
        {{6.5f, 4.5f, 0.0f}, {-1, -1, 0}},  // left of and below the origin: negative cells, not zero
        {{7.5f, 5.5f, -10.0f}, {0, 0, 0}},  // the depth of a camera point does not matter
    };
    // The map origin is subtracted and the result rounded down: 6.5 - 7 = -0.5 gives cell -1,
    // where truncation toward zero would give 0.
    for (const Case& c : cases)
        EXPECT_EQ(map->WorldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;
}

TEST(Tilemap, ACopySharesTilesButNotCells) {
    Runtime rt;
    auto* go = GameObject::Create("map");
    auto* map = go->AddComponent<Tilemap>();
    auto a = MakeTile("a");
    map->SetTile({1, 1, 0}, a);
    // The copy gets its own table of cells whose entries point to the same Tile objects, so a cell
    // set on the copy must not appear in the source map.
    GameObject* copy = Instantiate(*go);
    auto* other = copy->GetComponent<Tilemap>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetTile({1, 1, 0}), a);
    other->SetTile({2, 2, 0}, a);
    EXPECT_FALSE(map->HasTile({2, 2, 0}));
}

}  // namespace
