#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/render/Drawable.h"

namespace engine {

// Draws a sprite as a quad in the object's x/y plane, sized by the sprite's pixels per unit, placed by
// its pivot and tinted by `color`. Sprites are drawn after the opaque meshes, lower sorting order
// first (then farther from the camera first).
class SpriteRenderer : public Drawable {
    ENGINE_COMPONENT(SpriteRenderer)

public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> s) { Set(sprite_, std::move(s)); }
    Color color() const { return color_; }
    void set_color(Color c) { Set(color_, c); }
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { Set(sortingOrder_, order); }
    bool flipX() const { return flipX_; }
    void set_flipX(bool f) { Set(flipX_, f); }
    bool flipY() const { return flipY_; }
    void set_flipY(bool f) { Set(flipY_, f); }

    void Sync() override;
    void Collect(const RenderQueue::View& view, RenderQueue::Pass& pass) const override;
    void Report(nlohmann::json& entry) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    std::uint64_t textureRevision_ = 0;  // of the sprite's texture, as of the last Sync
};

}  // namespace engine
