#pragma once

#include <vector>

#include "lathe/Contour.h"
#include "lathe/Vector2.h"

namespace lathe {

// The edges of one contour with their bounding boxes, each widened by the margin within which the
// boundary tests of Expantions can answer true (see Expantions::FarFromSegment). With them the
// even-odd test skips the boundary tests of far edges and answers at once for points far above or
// below the whole contour. Build again whenever the contour changes.
class EdgeBoxes {
public:
    void Build(const Contour& contour);

    // Exactly Expantions::HasIntersections(point, contour, isCross), for the contour last built.
    bool Inside(Vector2 point, const Contour& contour, bool isCross) const;

private:
    struct Box {
        float loX, hiX, loY, hiY;
    };
    static bool OutsideBox(const Box& b, Vector2 point);

    std::vector<Box> boxes_;  // box i belongs to the edge ending at point i
    float loX_ = 0.0f;        // the widened boxes' extent
    float hiX_ = 0.0f;
    float loY_ = 0.0f;
    float hiY_ = 0.0f;
    bool finite_ = false;
};

}  // namespace lathe
