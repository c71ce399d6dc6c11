#pragma once

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Button;
class EventSystem;
class GameObject;
class Image;
class ScrollRect;
class Slider;
class Text;
class Transform;

// Ready-made controls in one consistent look, for scene builders. Each returns its main component; the
// object's RectTransform is centred on its parent with the given size, to be placed with
// RectTransform::Place or Stretch. Colours and sizes can be changed afterwards like any other.
class UIFactory {
public:
    struct Style {
        Color panel{0.13f, 0.14f, 0.18f, 0.94f};
        Color button{0.98f, 0.62f, 0.20f, 1.0f};
        Color buttonText{1.0f, 1.0f, 1.0f, 1.0f};
        Color text{0.96f, 0.96f, 0.98f, 1.0f};
        Color track{0.0f, 0.0f, 0.0f, 0.35f};
        Color fill{0.98f, 0.62f, 0.20f, 1.0f};
        Color handle{1.0f, 1.0f, 1.0f, 1.0f};
        Color shadow{0.0f, 0.0f, 0.0f, 0.28f};
        float cornerRadius = 20.0f;
        int fontSize = 30;
    };
    // The look new controls take.
    static Style& style();

    // A root object with a Canvas (reference resolution, match 0 width .. 1 height), a RectTransform
    // and a GraphicRaycaster.
    static GameObject* CreateCanvas(const std::string& name, Vector2 referenceResolution = {540.0f, 960.0f},
                                    float matchWidthOrHeight = 0.5f, int sortOrder = 0);
    // A root object "EventSystem" with the event system.
    static EventSystem* CreateEventSystem();
    // A rounded panel with a soft shadow.
    static Image* CreatePanel(Transform* parent, const std::string& name, Vector2 size);
    static Image* CreateImage(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                              Vector2 size);
    static Text* CreateText(Transform* parent, const std::string& name, const std::string& text, Vector2 size,
                            int fontSize = 0, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A rounded button with a bold label in a child object "Text" that fills it.
    static Button* CreateButton(Transform* parent, const std::string& name, const std::string& label,
                                Vector2 size = {280.0f, 84.0f});
    // A horizontal slider: "Background" track, "Fill Area"/"Fill", "Handle Slide Area"/"Handle".
    static Slider* CreateSlider(Transform* parent, const std::string& name, float minValue, float maxValue,
                                float value, Vector2 size = {400.0f, 48.0f});
    // A vertical scroll list: "Viewport" (clipping) holding "Content", a grid of `columns` cells of
    // `cellSize` anchored to the top. Add the items as children of scroll->content.
    static ScrollRect* CreateScrollList(Transform* parent, const std::string& name, Vector2 size,
                                        Vector2 cellSize, int columns, Vector2 spacing = {16.0f, 16.0f});
};

}  // namespace engine
