/*
 * Builds ready-made control hierarchies out of engine objects and components. The control creators
 * make a sized object under the given parent, add the components, and return the one a caller
 * works with. Composite controls reuse the simpler creators for their parts and then override what
 * differs, such as shadows or anchors. Colours and sizes are copied from the shared style at
 * creation, so later changes to the style do not reach existing controls.
 */
#include "engine/ui/UIFactory.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Sets only the size; anchors and pivot keep their defaults until a caller changes them.
GameObject* NewUIObject(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectTransform::Of(go);
    rt->sizeDelta = size;
    return go;
}
}  // namespace

// One mutable instance for the whole program, made on first use. Change it before creating the
// controls it should affect.
UIFactory::Style& UIFactory::style() {
    static Style s;
    return s;
}

GameObject* UIFactory::CreateCanvas(const std::string& name, Vector2 referenceResolution, float match,
                                    int sortOrder) {
    GameObject* go = GameObject::Create(name);
    RectTransform::Of(go);
    Canvas* c = go->AddComponent<Canvas>();
    c->referenceResolution = referenceResolution;
    c->matchWidthOrHeight = match;
    c->sortOrder = sortOrder;
    go->AddComponent<GraphicRaycaster>();
    return go;
}

EventSystem* UIFactory::CreateEventSystem() {
    GameObject* go = GameObject::Create("EventSystem");
    return go->AddComponent<EventSystem>();
}

Image* UIFactory::CreatePanel(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = NewUIObject(parent, name, size);
    Image* img = go->AddComponent<Image>();
    img->color = style().panel;
    img->cornerRadius = style().cornerRadius;
    img->shadowColor = style().shadow;
    img->shadowOffset = {0.0f, -6.0f};
    img->shadowSoftness = 18.0f;
    return img;
}

Image* UIFactory::CreateImage(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                              Vector2 size) {
    GameObject* go = NewUIObject(parent, name, size);
    Image* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->preserveAspect = true;
    return img;
}

Text* UIFactory::CreateText(Transform* parent, const std::string& name, const std::string& text, Vector2 size,
                            int fontSize, TextAnchor alignment) {
    GameObject* go = NewUIObject(parent, name, size);
    Text* t = go->AddComponent<Text>();
    t->text = text;
    // Zero or less means the style's size, so 0 gives 30 with the default style.
    t->fontSize = fontSize > 0 ? fontSize : style().fontSize;
    t->color = style().text;
    t->alignment = alignment;
    return t;
}

Button* UIFactory::CreateButton(Transform* parent, const std::string& name, const std::string& label,
                                Vector2 size) {
    GameObject* go = NewUIObject(parent, name, size);
    Image* img = go->AddComponent<Image>();
    img->color = style().button;
    // Caps the radius at half the height: a button 30 high gets 15 instead of the default 20,
    // while one 84 high keeps 20.
    img->cornerRadius = std::min(style().cornerRadius, size.y * 0.5f);
    img->shadowColor = style().shadow;
    img->shadowOffset = {0.0f, -4.0f};
    img->shadowSoftness = 10.0f;
    Button* b = go->AddComponent<Button>();
    b->targetGraphic = img;
    Text* t = CreateText(go->transform(), "Text", label, size, style().fontSize);
    t->bold = true;
    t->color = style().buttonText;
    // A long label may shrink down to 12, but a short one does not grow past the style's size.
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 12;
    t->resizeTextMaxSize = style().fontSize;
    // Replaces the size passed to CreateText: the label now follows the button, with margins of 12
    // at the sides and 6 above and below.
    RectTransform::Of(t->gameObject())->Stretch(12.0f, 6.0f, 12.0f, 6.0f);
    return b;
}

Slider* UIFactory::CreateSlider(Transform* parent, const std::string& name, float minValue, float maxValue,
                                float value, Vector2 size) {
    GameObject* go = NewUIObject(parent, name, size);
    // The bar takes 32% of the height and is centred by equal margins: a height of 48 gives a
    // track of 15.36 and margins of 16.32.
    float track = size.y * 0.32f;

    Image* bg = CreatePanel(go->transform(), "Background", {0.0f, 0.0f});
    bg->color = style().track;
    bg->shadowColor = Color::clear();
    bg->cornerRadius = track * 0.5f;
    RectTransform* bgRt = RectTransform::Of(bg->gameObject());
    bgRt->Stretch(0.0f, (size.y - track) * 0.5f, 0.0f, (size.y - track) * 0.5f);

    GameObject* fillArea = NewUIObject(go->transform(), "Fill Area", {0.0f, 0.0f});
    RectTransform::Of(fillArea)->Stretch(0.0f, (size.y - track) * 0.5f, 0.0f, (size.y - track) * 0.5f);
    Image* fill = CreatePanel(fillArea->transform(), "Fill", {0.0f, 0.0f});
    fill->color = style().fill;
    fill->shadowColor = Color::clear();
    fill->cornerRadius = track * 0.5f;
    // The fill does not take the pointer, so a press on the filled part goes to the background,
    // like one on the empty part.
    fill->raycastTarget = false;
    RectTransform* fillRt = RectTransform::Of(fill->gameObject());
    fillRt->Stretch();

    // The handle travels inset by its radius, so it stays on the track at both ends.
    float handleSize = size.y;
    GameObject* slide = NewUIObject(go->transform(), "Handle Slide Area", {0.0f, 0.0f});
    RectTransform::Of(slide)->Stretch(handleSize * 0.5f, 0.0f, handleSize * 0.5f, 0.0f);
    Image* handle = CreatePanel(slide->transform(), "Handle", {handleSize, 0.0f});
    handle->color = style().handle;
    handle->cornerRadius = handleSize * 0.5f;
    handle->shadowOffset = {0.0f, -2.0f};
    handle->shadowSoftness = 8.0f;
    RectTransform* handleRt = RectTransform::Of(handle->gameObject());
    // Pinned to the left edge over the full height of the slide area, so the width comes from
    // sizeDelta alone. A height of 48 gives a 48 x 48 handle, which the radius of 24 makes round.
    handleRt->anchorMin = {0.0f, 0.0f};
    handleRt->anchorMax = {0.0f, 1.0f};
    handleRt->sizeDelta = {handleSize, 0.0f};

    Slider* s = go->AddComponent<Slider>();
    s->fillRect = fillRt;
    s->handleRect = handleRt;
    s->targetGraphic = handle;
    // Parts and limits are assigned before the value, so UpdateVisuals places the fill and handle
    // from a complete slider.
    s->set_minValue(minValue);
    s->set_maxValue(maxValue);
    s->SetValueWithoutNotify(value);
    s->UpdateVisuals();
    return s;
}

ScrollRect* UIFactory::CreateScrollList(Transform* parent, const std::string& name, Vector2 size,
                                        Vector2 cellSize, int columns, Vector2 spacing) {
    GameObject* go = NewUIObject(parent, name, size);
    GameObject* viewport = NewUIObject(go->transform(), "Viewport", {0.0f, 0.0f});
    RectTransform* vpRt = RectTransform::Of(viewport);
    vpRt->Stretch();
    Image* vpImage = viewport->AddComponent<Image>();
    vpImage->color = Color::clear();  // takes the pointer between the cells, so the list drags there too
    viewport->AddComponent<RectMask2D>();

    GameObject* content = NewUIObject(viewport->transform(), "Content", {0.0f, 0.0f});
    RectTransform* cRt = RectTransform::Of(content);
    // Spans the viewport's width and hangs from its top edge. With the pivot at the top as well,
    // added height extends downwards.
    cRt->anchorMin = {0.0f, 1.0f};
    cRt->anchorMax = {1.0f, 1.0f};
    cRt->pivot = {0.5f, 1.0f};
    cRt->sizeDelta = {0.0f, 0.0f};
    cRt->set_anchoredPosition({0.0f, 0.0f});
    GridLayoutGroup* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = cellSize;
    grid->spacing = spacing;
    grid->columns = columns;
    // The outer margin repeats the gap between cells, 16 on each side by default.
    grid->padding = {spacing.x, spacing.x, spacing.y, spacing.y};
    grid->childAlignment = TextAnchor::UpperCenter;

    ScrollRect* sr = go->AddComponent<ScrollRect>();
    sr->viewport = vpRt;
    sr->content = cRt;
    return sr;
}

}  // namespace engine
