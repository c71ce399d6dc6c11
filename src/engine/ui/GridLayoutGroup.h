#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Places the active children of its object in a grid of equal cells, row by row from the top left:
// cellSize, spacing between cells, padding inside the rectangle, a fixed number of columns (0: as many
// as fit the width), the grid aligned in the rectangle by childAlignment. A child with a GridFullRow
// takes a whole row of its own. With fitContentHeight the
// object's own height becomes the grid's height, so a scroll list knows how far it may scroll.
class GridLayoutGroup : public Behaviour {
    ENGINE_COMPONENT(GridLayoutGroup)

public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Padding padding;
    int columns = 0;
    TextAnchor childAlignment = TextAnchor::UpperCenter;
    bool fitContentHeight = true;

    // How many columns the grid has for a rectangle `width` wide, and the height it needs for `count`
    // cells.
    int ColumnsFor(float width) const;
    float HeightFor(int count, float width) const;

    // The canvas layout calls these: the first sets this object's height from its children (with
    // fitContentHeight) before its rectangle is placed in `parentRect`, the second places the children
    // in the object's rectangle.
    void FitHeight(RectTransform& self, const Rect& parentRect);
    void PlaceChildren(const Rect& ownRect);

private:
    // The height the cells need at this width, children marked GridFullRow taking rows of their own.
    float HeightOf(const std::vector<RectTransform*>& cells, float width) const;
};

}  // namespace engine
