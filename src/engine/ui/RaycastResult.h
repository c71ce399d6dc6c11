#pragma once

#include "engine/Vector2.h"

namespace engine {

class GameObject;
class Graphic;
class GraphicRaycaster;

// One graphic under a screen point. Results are listed topmost first; the pointers are valid until the
// scene changes, so use them right away.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    GraphicRaycaster* module = nullptr;
    int depth = 0;         // drawing order within its canvas (higher is drawn later, on top)
    int sortingOrder = 0;  // the canvas's sort order
    int canvasRank = 0;    // the canvas's place in drawing order among all canvases
    Vector2 screenPosition{};

    bool isValid() const { return gameObject != nullptr; }
};

}  // namespace engine
