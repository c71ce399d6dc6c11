/*
 * Answers the even-odd point test for a contour with the per-edge boxes worked out beforehand.
 * Build stores one widened box per edge and their joint extent, and Inside uses both to skip
 * boundary tests. Build must therefore run first, and again after any change to the points.
 */
#include "lathe/EdgeBoxes.h"

#include <algorithm>
#include <cstddef>

#include "lathe/Expantions.h"

namespace lathe {

void EdgeBoxes::Build(const Contour& contour) {
    boxes_.clear();
    // A non-finite point leaves the boxes empty and sends Inside to the plain test.
    finite_ = std::all_of(contour.begin(), contour.end(), [](Vector2 p) { return IsFinite(p); });
    const std::size_t n = contour.size();
    if (!finite_ || n == 0) {
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 s = contour[i == 0 ? n - 1 : i - 1];
        const Vector2 e = contour[i];
        // The same widened box as Expantions::FarFromSegment, computed the same way.
        const float loX = s.x < e.x ? s.x : e.x;
        const float hiX = s.x < e.x ? e.x : s.x;
        const float loY = s.y < e.y ? s.y : e.y;
        const float hiY = s.y < e.y ? e.y : s.y;
        const float l1 = (hiX - loX) + (hiY - loY);
        // Edge (0,0)-(3,1) has l1 = 4, so G = 0.04 and the box spans x -0.04 to 3.04; edges with
        // l1 up to 1 get 0.01.
        const float G = 0.01f * (l1 > 1.0f ? l1 : 1.0f);
        boxes_.push_back({loX - G, hiX + G, loY - G, hiY + G});
    }
    loX_ = boxes_.front().loX;
    hiX_ = boxes_.front().hiX;
    loY_ = boxes_.front().loY;
    hiY_ = boxes_.front().hiY;
    for (const Box& b : boxes_) {
        loX_ = std::min(loX_, b.loX);
        hiX_ = std::max(hiX_, b.hiX);
        loY_ = std::min(loY_, b.loY);
        hiY_ = std::max(hiY_, b.hiY);
    }
}

bool EdgeBoxes::OutsideBox(const Box& b, Vector2 point) {
    return point.x < b.loX || point.x > b.hiX || point.y < b.loY || point.y > b.hiY;
}

bool EdgeBoxes::Inside(Vector2 point, const Contour& contour, bool isCross) const {
    const std::size_t n = contour.size();
    // The size comparison notices only a changed point count, not moved points.
    if (!finite_ || boxes_.size() != n || !IsFinite(point)) {
        return Expantions::HasIntersections(point, contour, isCross);
    }
    if (n == 0) {
        return false;
    }
    // Far below every vertex or far above: no edge is near, none crosses the ray's height.
    if (point.y < loY_ || point.y > hiY_) {
        return false;
    }
    // Beside all the boxes: no boundary test can answer, only the crossings count.
    const bool allFar = point.x < loX_ || point.x > hiX_;
    bool odd = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 vj = contour[i == 0 ? n - 1 : i - 1];
        const Vector2 vi = contour[i];
        if (!allFar && !OutsideBox(boxes_[i], point) &&
            (Expantions::Equals(point, vj) || Expantions::Equals(point, vi) ||
             Expantions::HasPointLies(vj, vi, point))) {
            return isCross;
        }
        // Edges with a far box still count here: one far to the left can cross the ray toward -x.
        if (Expantions::FlipsParity(vj, vi, point)) {
            odd = !odd;
        }
    }
    return odd;
}

}  // namespace lathe
