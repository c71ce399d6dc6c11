#pragma once

namespace lathe {

// Three 32-bit floats. The segment crossing test returns its result in one: (x, y, status).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

}  // namespace lathe
