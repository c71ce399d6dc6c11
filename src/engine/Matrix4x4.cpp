/*
 * Composes, multiplies, inverts and applies matrices, reaching elements through at(row, column) so
 * that the formulas don't depend on the storage order. Operations that yield a matrix fill a
 * separate result and leave their operands unchanged. The three Multiply methods for vectors
 * differ in whether they use the translation column and the bottom row.
 */
#include "engine/Matrix4x4.h"

#include <utility>

namespace engine {

// Scales first, then rotates, then translates, because each rotation column is multiplied by one
// component of s. The quaternion must have unit length for the columns to form a pure rotation.
// For 90 degrees about z, z and w are about 0.7071, so column 0 becomes (0, 1, 0) and x turns into
// y.
Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
    // Starting from the identity leaves the bottom row at 0, 0, 0, 1, which the code below doesn't
    // write.
    Matrix4x4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y,
          wz = w * z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// The product applies o first and this matrix second, so Translate(t) * Scale(s) scales before it
// moves.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // With w = 1 the division would change nothing, and with w = 0 it is impossible, so both cases
    // return the undivided coordinates.
    if (w != 0.0f && w != 1.0f)
        return {x / w, y / w, z / w};
    return {x, y, z};
}

// Ignores the bottom row, so it matches MultiplyPoint only for matrices whose bottom row is 0, 0,
// 0, 1, such as those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, so a direction is rotated and scaled but not moved; its
// length can change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.at(i, j) = at(j, i);
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan in double for a stable result.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = at(i, j);
            // The right half starts as the identity. The row steps that turn the left half into
            // the identity turn this half into the inverse.
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        // Takes the largest absolute value on or below the diagonal, which avoids a zero pivot
        // where possible and limits rounding error.
        int piv = c;
        for (int r = c + 1; r < 4; ++r)
            if ((a[r][c] < 0 ? -a[r][c] : a[r][c]) > (a[piv][c] < 0 ? -a[piv][c] : a[piv][c]))
                piv = r;
        // A column without a pivot means that the matrix is singular, for example after a scale
        // with a zero component. The identity is returned with no sign of failure.
        if (a[piv][c] == 0.0)
            return Matrix4x4{};
        if (piv != c)
            for (int j = 0; j < 8; ++j)
                std::swap(a[c][j], a[piv][j]);
        // The pivot is saved first because the loop overwrites a[c][c] with 1 partway along the
        // row; the factor f below is saved for the same reason.
        double d = a[c][c];
        for (int j = 0; j < 8; ++j)
            a[c][j] /= d;
        for (int r = 0; r < 4; ++r)
            if (r != c) {
                double f = a[r][c];
                for (int j = 0; j < 8; ++j)
                    a[r][j] -= f * a[c][j];
            }
    }
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.at(i, j) = static_cast<float>(a[i][j + 4]);
    return r;
}

}  // namespace engine
