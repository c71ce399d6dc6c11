/*
 * Builds shared sprites; the whole-texture overload works out the rectangle and passes it to the
 * full one.
 */
#include "engine/Sprite.h"

#include <utility>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    if (texture)
        sprite->name = texture->name;
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    // Zero, negative and NaN densities become 100, since size() divides by this value.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    Rect rect;
    if (texture)
        rect = Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // The texture is moved only after its size was read; a null one leaves rect
    // default-constructed.
    return Create(std::move(texture), rect, Vector2(0.5f, 0.5f), pixelsPerUnit);
}

}  // namespace engine
