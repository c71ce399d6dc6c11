#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace puzzle {

// One level's tile in the level menu: shows `sprite` (the level's progress picture, or the picture
// for a level not started) and opens level `value` through the menu when pressed. The lists make the
// tiles from a template and set `value` and `sprite` before the tile's first frame.
class ItemImg : public engine::Behaviour {
    ENGINE_COMPONENT(ItemImg)

public:
    std::shared_ptr<engine::Sprite> sprite;
    engine::Ref<engine::Image> image;    // the second image of the tile (the first when it has one)
    engine::Ref<engine::Button> button;  // the button on the tile's object
    std::int32_t value = 0;              // the level

    // Optional parts of the template, filled from the level at the first frame: its number, its size
    // ("15x14") and the mark of a finished level.
    engine::Ref<engine::Text> numberLabel;
    engine::Ref<engine::Text> sizeLabel;
    engine::Ref<engine::GameObject> doneMark;
    // The level's difficulty as dots ("●●●○○"), shown when the level has one.
    engine::Ref<engine::GameObject> difficultyMark;
    engine::Ref<engine::Text> difficultyLabel;

    // "●●●○○" for mark 3; "" for 0.
    static std::string DifficultyDots(int mark);

    // A tile from `tpl` under `parent`, named with the level appended, for level `lvl` showing `sp`.
    static ItemImg* Create(const engine::GameObject& tpl, engine::Transform* parent, int lvl,
                           std::shared_ptr<engine::Sprite> sp);

    void Awake() override;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;
};

}  // namespace puzzle
