/*
 * Declares a transform matrix that starts as identity; Translate, Scale and Rotate go through TRS
 * with neutral values for the other parts.
 */
#pragma once

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

// A 4x4 matrix, column-major (m[column][row]), acting on column vectors.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    // Compares all 16 floats exactly, without tolerance, so matrices that differ only by rounding
    // are unequal.
    bool operator==(const Matrix4x4&) const = default;

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
    static Matrix4x4 Translate(Vector3 t) { return TRS(t, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }
    static Matrix4x4 Rotate(const Quaternion& r) { return TRS(Vector3::zero(), r, Vector3::one()); }

    // Swaps the indices to fit the column-major storage: at(0, 3) is m[3][0], the top of the last
    // column.
    float& at(int row, int col) { return m[col][row]; }
    float at(int row, int col) const { return m[col][row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

}  // namespace engine
