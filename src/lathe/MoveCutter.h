#pragma once

#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class EventSystem;
class GameObject;
class GraphicRaycaster;
}  // namespace engine

namespace lathe {

class Cutter;
class Wood;

// The chisel control of the carving screen, on the object that holds the chisel. Every physics step
// while the pointer is held outside the interface it moves the chisel toward the point under the
// pointer in the cutting plane (at most kMove units per second, never higher than the chisel's reach),
// then cuts the workpiece with the chisel's outline. A step that removes wood throws shavings in the
// chisel's colour and slows the chisel to 1.5 units per second for the next step.
class MoveCutter : public engine::Behaviour {
    ENGINE_COMPONENT(MoveCutter)

public:
    // The control of the current carving screen.
    static inline engine::Ref<MoveCutter> moveCutter;

    std::shared_ptr<engine::GameObject> PS_shavings;  // spawned on every step that removes wood; may be unset
    // The shavings colour of the chisel in use, set by the carving screen whenever a chisel is chosen
    // (unset: the shavings keep their own).
    std::optional<engine::Color> shavingsColor;
    engine::Ref<Cutter> cutter;  // the installed chisel
    engine::Ref<Wood> wood;      // the workpiece
    float kMove = 10.0f;         // units per second: 10, or 1.5 after a cut
    float MaxY = 0.0f;           // the installed chisel's reach
    engine::Ref<engine::GraphicRaycaster> m_Raycaster;
    std::optional<engine::PointerEventData> m_PointerEventData;  // the probe of the last HasUI
    engine::Ref<engine::EventSystem> m_EventSystem;
    engine::Vector3 startPosition{};  // rest position of the control

    // True when the screen point `pos` (pixels) lies over an element of the interface.
    bool HasUI(engine::Vector2 pos);
    // One cut attempt with the installed chisel.
    void Cut();
    // Installs the chisel of `prefab` as a child of this control and returns the control to rest
    // height.
    void UpdateCutter(const engine::GameObject& prefab);
    // The pointer has been let go: a cut in progress ends, its sound and pulses stop.
    void EndCutOnRelease();

    void Awake() override;
    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

    static constexpr float kFreeSpeed = 10.0f;
    static constexpr float kCuttingSpeed = 1.5f;
    static constexpr float kShavingsLife = 4.0f;
};

}  // namespace lathe
