#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "lathe/Vector2.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace screens {

// The order's target shown as a faint ghost over the spinning blank: its silhouette (both sides of the
// axis) lightly filled with a bright rim, in a picture that covers the blank's lengthwise section and
// follows it on screen whatever the window's shape.
class OrderGhost : public engine::Behaviour {
    ENGINE_COMPONENT(OrderGhost)

public:
    // The picture of the ghost (an interface image under the carving screen's canvas).
    engine::Ref<engine::Image> image;
    // The blank: its axis' middle in the world, half its length and its radius.
    engine::Vector3 centre{};
    lathe::Vector2 blank{2.0f, 1.0f};
    // The target's radius along the blank, [x, radius] left to right.
    std::vector<lathe::Vector2> target;

    // The silhouette of `target` over a blank of half length blank.x and radius blank.y.
    static std::shared_ptr<engine::Sprite> Picture(const std::vector<lathe::Vector2>& target,
                                                   lathe::Vector2 blank, int pixelsPerUnit = 100);

    void Start() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Place();
};

}  // namespace screens
