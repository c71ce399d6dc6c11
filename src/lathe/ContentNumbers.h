#pragma once

#include <cmath>

#include <nlohmann/json.hpp>

#include "lathe/Vector2.h"

namespace lathe {

// Numbers of the lathe's content files (chisels, orders): finite and within a sane range, so a damaged
// file can never bring an infinity or a huge coordinate into the geometry.
class ContentNumbers {
public:
    ContentNumbers() = delete;

    static constexpr double kLimit = 1e6;

    // A number of at most kLimit either way, as a float.
    static bool Number(const nlohmann::json& j, float& out) {
        if (!j.is_number())
            return false;
        const auto v = j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > kLimit)
            return false;
        out = static_cast<float>(v);
        return true;
    }
    // [x, y] of two such numbers.
    static bool Point(const nlohmann::json& j, Vector2& out) {
        return j.is_array() && j.size() == 2 && Number(j[0], out.x) && Number(j[1], out.y);
    }
};

}  // namespace lathe
