#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/UIDrawCommand.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

// Something a canvas draws: the base of Image and Text. It fills its object's RectTransform (an
// object without one takes its parent's rectangle). `color` is the graphic's own colour; a button's
// colour tint is kept apart (tintColor) and multiplied in, so code that colours an image and a button
// that tints it do not overwrite each other. Only graphics with `raycastTarget` set are hit by the
// pointer.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas above (or on) the graphic's object

    // The colour actually drawn: colour times the tint.
    Color drawColor() const { return color * tint_; }
    Color tintColor() const { return tint_; }
    // Fades the tint to `target` over `duration` seconds of unscaled game time (0: at once).
    void CrossFadeColor(const Color& target, float duration);

    // Whether a screen point lies on the graphic as last laid out (inside its rectangle and clip).
    virtual bool Raycast(Vector2 screenPoint) const;
    // Appends the draw commands of the graphic as last laid out.
    virtual void AppendDrawCommands(std::vector<UIDrawCommand>& out) const = 0;

    void Update() override;
    void Report(nlohmann::json& entry) const override;

    // ---- layout bookkeeping ----
    void SetLayout(const RectTransform::Layout& l, int depth) {
        layout_ = l;
        depth_ = depth;
        OnLayout();
    }
    const RectTransform::Layout& layout() const { return layout_; }
    int depth() const { return depth_; }

protected:
    // Called after each layout of the graphic (texts break their lines here).
    virtual void OnLayout() {}
    // A rectangle of the graphic's own space as a screen quad: centre, size, rotation, clip.
    UIDrawCommand QuadFor(const Rect& local) const;
    // Canvas units to pixels along the graphic's x axis, including its transform's scale.
    float pixelScale() const;

private:
    Color tint_ = Color::white();
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    RectTransform::Layout layout_;
    int depth_ = -1;
};

}  // namespace engine
