#include "puzzle/NumberText.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "puzzle/PuzzleArt.h"

namespace puzzle {

void NumberText::set_text(std::string text) {
    text_ = std::move(text);
    if (auto* r = GetComponent<engine::SpriteRenderer>())
        r->set_sprite(PuzzleArt::TextSprite(text_));
}

void NumberText::Report(nlohmann::json& entry) const {
    entry["text"] = text_;
}

}  // namespace puzzle
