/*
 * Adds and subtracts grid cells component by component and orders them by x, then y, then z, a
 * strict ordering that agrees with equality, so cells can be keys of an ordered map.
 */
#pragma once

namespace engine {

// A cell of a grid (tile maps): three integers.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vector3Int&) const = default;
    constexpr bool operator<(const Vector3Int& o) const {
        return x != o.x ? x < o.x : (y != o.y ? y < o.y : z < o.z);
    }
};

}  // namespace engine
