#pragma once

#include <memory>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture or a plain panel. Without a sprite it draws a rectangle in its colour with rounded corners
// (cornerRadius, canvas units), an optional outline and an optional soft drop shadow; with a sprite it
// draws the sprite tinted by its colour (the corner radius then rounds the picture). overrideSprite,
// when set, is shown instead of sprite. Filled draws only `fillAmount` of the width (or height),
// cutting the picture the same way (progress bars).
class Image : public Graphic {
    ENGINE_COMPONENT(Image)

public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;

    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;  // canvas units
    Color outlineColor = Color::clear();
    Color shadowColor = Color::clear();  // alpha 0: no shadow
    Vector2 shadowOffset{0.0f, -4.0f};   // canvas units
    float shadowSoftness = 10.0f;        // canvas units

    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

    void AppendDrawCommands(std::vector<UIDrawCommand>& out) const override;
    void Report(nlohmann::json& entry) const override;

private:
    Rect DrawnRect(Rect& uv) const;
};

}  // namespace engine
