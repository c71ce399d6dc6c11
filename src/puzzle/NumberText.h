#pragma once

#include <string>

#include "engine/Component.h"

namespace puzzle {

// The text of a clue number on the board. The board lives in the world, not on a canvas, so the text
// is drawn as a picture: setting it puts the rendered number (PuzzleArt::TextSprite) into the sprite
// renderer on the same object.
class NumberText : public engine::Component {
    ENGINE_COMPONENT(NumberText)

public:
    const std::string& text() const { return text_; }
    void set_text(std::string text);
    // Red while the marks of its line cannot fit the line's clues; ink otherwise.
    bool wrong() const { return wrong_; }
    void set_wrong(bool wrong);

    void Report(nlohmann::json& entry) const override;

private:
    std::string text_;
    bool wrong_ = false;
};

}  // namespace puzzle
