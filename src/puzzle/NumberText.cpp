/*
 * Keeps a clue number's text and wrong flag, and passes changes to the sprite renderer on the same
 * object when there is one.
 */
#include "puzzle/NumberText.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "puzzle/PuzzleArt.h"

namespace puzzle {

void NumberText::set_text(std::string text) {
    text_ = std::move(text);
    if (auto* r = GetComponent<engine::SpriteRenderer>())
        r->sprite = PuzzleArt::TextSprite(text_);
}

void NumberText::set_wrong(bool wrong) {
    // An unchanged flag leaves the renderer's colour as it is.
    if (wrong == wrong_)
        return;
    wrong_ = wrong;
    if (auto* r = GetComponent<engine::SpriteRenderer>())
        r->color = PuzzleArt::NumberInk(wrong_);
}

void NumberText::Report(nlohmann::json& entry) const {
    entry["text"] = text_;
    entry["wrong"] = wrong_;
}

}  // namespace puzzle
