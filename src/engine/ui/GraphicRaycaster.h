#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class PointerEventData;

// Finds the graphics of its canvas (the Canvas on the same object) under a screen point. Only
// graphics with raycastTarget set count, and only where they are not clipped away; results are
// appended topmost first.
class GraphicRaycaster : public Behaviour {
    ENGINE_COMPONENT(GraphicRaycaster)
    // Drops every registered instance (ProcessState::Reset).
    friend class ProcessState;
    static void ForgetAll();

public:
    ~GraphicRaycaster() override;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList);
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& resultAppendList);
    Canvas* canvas() const;

    // Every live raycaster.
    static const std::vector<GraphicRaycaster*>& All();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
