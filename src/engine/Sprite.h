#pragma once

#include <memory>
#include <string>

#include "engine/Rect.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"

namespace engine {

// A picture element: a rectangle of a texture (in pixels), a pivot as a fraction of that rectangle
// ((0.5, 0.5) is its centre) and the number of texture pixels per world unit.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);
    // The whole texture, pivot at its centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 size() const { return rect_.size() / pixelsPerUnit_; }

    std::string name;

private:
    Sprite() = default;

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
