/*
 * Turns an image's last layout and its settings into at most two quads: a soft shadow, then the
 * picture or panel itself. DrawnRect settles which part of the rectangle is covered and which part
 * of the texture goes there; AppendDrawCommands scales radius, outline and softness from canvas
 * units to pixels and appends the quads.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Mathf.h"

namespace engine {

namespace {
constexpr float kMinRadius = 0.01f;
}  // namespace

Rect Image::DrawnRect(Rect& uv) const {
    Rect r = layout().rect;
    uv = {0.0f, 0.0f, 1.0f, 1.0f};
    const std::shared_ptr<Sprite>& sp = activeSprite();
    if (sp && sp->texture()) {
        float tw = static_cast<float>(sp->texture()->width());
        float th = static_cast<float>(sp->texture()->height());
        const Rect& sr = sp->rect();
        // Texture coordinates are fractions of the whole texture, so a sprite that is one part of
        // a larger texture shows only that part.
        uv = {sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
        if (preserveAspect && sr.width > 0.0f && sr.height > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            float aspect = sr.width / sr.height;
            // The side that is too long is shrunk and the result centred: a 200x100 sprite has
            // aspect 2, so in a 100x100 rectangle it becomes 100x50, moved up by 25.
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
            } else {
                float h = r.width / aspect;
                r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
            }
        }
    }
    if (type == Type::Filled) {
        // Rectangle and texture coordinates are cut by the same fraction, so the picture is
        // cropped rather than squeezed. This follows the aspect fit, so the fraction is of the
        // fitted picture.
        float f = Mathf::Clamp01(fillAmount);
        if (fillMethod == FillMethod::Horizontal) {
            r.width *= f;
            uv.width *= f;
        } else {
            r.height *= f;
            uv.height *= f;
        }
    }
    return r;
}

void Image::AppendDrawCommands(std::vector<UIDrawCommand>& out) const {
    Rect uv;
    Rect r = DrawnRect(uv);
    // A fill of zero ends here too, so an empty bar leaves no shadow or outline.
    if (!(r.width > 0.0f) || !(r.height > 0.0f))
        return;
    Color c = drawColor();
    float ps = pixelScale();
    UIDrawCommand main = QuadFor(r);
    // Half the shorter side is the largest radius at which opposite corners do not overlap.
    float maxRadius = std::min(main.rect.width, main.rect.height) * 0.5f;
    // Never quite zero: every quad then goes through the renderer's distance test, which keeps its
    // anti-aliasing margin transparent.
    float radius = std::clamp(cornerRadius * ps, 0.0f, maxRadius);
    radius = std::max(radius, kMinRadius);

    // Goes into the list ahead of the main quad. Its alpha is multiplied by the drawn alpha, so it
    // fades along with the image.
    if (shadowColor.a > 0.0f && c.a > 0.0f) {
        Rect sr{r.x + shadowOffset.x, r.y + shadowOffset.y, r.width, r.height};
        UIDrawCommand s = QuadFor(sr);
        s.color = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
        s.cornerRadius = radius;
        s.softness = std::max(1.0f, shadowSoftness * ps);
        out.push_back(s);
    }

    Color outline = outlineColor;
    // Only the tint's alpha counts here, not that of `color`: a panel with a fully transparent
    // colour can still show its outline, yet a tint fade takes the outline with it.
    outline.a *= tintColor().a;
    bool hasOutline = outlineWidth > 0.0f && outline.a > 0.0f;
    if (c.a <= 0.0f && !hasOutline)
        return;  // invisible (it may still take the pointer)
    main.color = c;
    main.cornerRadius = radius;
    main.softness = 1.0f;
    if (hasOutline) {
        main.outlineWidth = outlineWidth * ps;
        main.outlineColor = outline;
    }
    const std::shared_ptr<Sprite>& sp = activeSprite();
    if (sp && sp->texture()) {
        main.texture = sp->texture();
        main.uv = uv;
    }
    out.push_back(main);
}

void Image::Report(nlohmann::json& entry) const {
    Graphic::Report(entry);
    const std::shared_ptr<Sprite>& sp = activeSprite();
    entry["sprite"] = sp ? sp->name : "";
}

}  // namespace engine
