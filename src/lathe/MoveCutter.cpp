#include "lathe/MoveCutter.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "lathe/Cutter.h"
#include "lathe/Expantions.h"
#include "lathe/Wood.h"

namespace lathe {

void MoveCutter::Awake() {
    moveCutter = this;
    wood = FindObjectOfType<Wood>();
    startPosition = {0.0f, -3.2f, 0.0f};
    transform()->set_position(startPosition);
    m_Raycaster = FindObjectOfType<engine::GraphicRaycaster>();
    m_EventSystem = FindObjectOfType<engine::EventSystem>();
}

void MoveCutter::FixedUpdate() {
    if (!wood || !cutter)
        return;

    // The pointer: the first finger when one is down, else the mouse.
    const bool touching = engine::Input::touchCount() > 0;
    engine::Vector2 m{engine::Input::mousePosition().x, engine::Input::mousePosition().y};
    if (touching)
        m = engine::Input::GetTouch(0).position;
    const bool held = touching || engine::Input::GetMouseButton(0);
    if (!held)
        EndCutOnRelease();
    if (HasUI(m))
        return;
    if (!held)
        return;

    engine::Camera* cam = engine::Camera::main();
    if (!cam)
        return;
    const engine::Ray ray = cam->ScreenPointToRay({m.x, m.y, 0.0f});
    const engine::Vector3 o = ray.origin;
    const engine::Vector3 d = ray.direction;

    // Where the ray meets the cutting plane: the plane through the control, facing its forward axis.
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 f = transform()->forward();
    const float t =
        (-std::fabs(engine::Vector3::Dot(p, f)) - engine::Vector3::Dot(f, o)) / engine::Vector3::Dot(f, d);
    if (!std::isfinite(t))
        return;  // a ray along the plane meets it nowhere
    const engine::Vector3 hit = o + d * t;

    Vector2 target = Expantions::Round(Vector2{hit.x, hit.y});

    // Reach limit: the chisel never aims higher than the axis minus its reach.
    const float wy = wood->transform()->position().y;
    if (target.y + MaxY >= wy)
        target.y = (target.y + wy) - (target.y + MaxY);

    const engine::Vector3 next = engine::Vector3::MoveTowards({p.x, p.y, 0.0f}, {target.x, target.y, 0.0f},
                                                              kMove * engine::Time::fixedDeltaTime());
    transform()->set_position(next);

    Cut();
}

void MoveCutter::Cut() {
    kMove = kFreeSpeed;
    if (!wood || !cutter)
        return;
    if (!wood->CutContour(cutter->GetAllContour()))
        return;

    if (PS_shavings) {
        engine::GameObject* shavings =
            engine::Instantiate(*PS_shavings, transform()->position() + engine::Vector3{0.0f, 4.0f, 0.0f},
                                engine::Quaternion::identity());
        auto* ps = shavings ? shavings->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
        if (ps && shavingsColor) {
            // The instance gets its own material, so each burst keeps the colour of its chisel.
            ps->material = ps->material ? engine::Material::Instance(*ps->material)
                                        : std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
            ps->material->set_color(*shavingsColor);
        }
        if (shavings)
            engine::Destroy(shavings, kShavingsLife);
    }

    kMove = kCuttingSpeed;
}

void MoveCutter::EndCutOnRelease() {
    // Letting go ends the cut: without this the loop and the haptic pulses would run on until the
    // next touch that cuts nothing.
    if (wood)
        wood->StopCutSound();
}

bool MoveCutter::HasUI(engine::Vector2 pos) {
    if (!m_Raycaster || !m_EventSystem)
        return false;
    m_PointerEventData.emplace(m_EventSystem.get());
    m_PointerEventData->position = pos;
    std::vector<engine::RaycastResult> results;
    m_Raycaster->Raycast(*m_PointerEventData, results);
    return !results.empty();
}

void MoveCutter::UpdateCutter(const engine::GameObject& prefab) {
    if (Cutter* old = cutter.get())
        engine::Destroy(old->gameObject());

    engine::GameObject* chisel = engine::Instantiate(prefab, transform());
    cutter = chisel ? chisel->GetComponentInChildren<Cutter>(true) : nullptr;
    if (!cutter)
        return;  // a template without a chisel: nothing to cut with
    cutter->transform()->localPosition = {0.0f, 0.9f, -1.0f};
    MaxY = cutter->GetMaxY();

    const engine::Vector3 p = transform()->position();
    transform()->set_position({p.x, startPosition.y, p.z});
}

void MoveCutter::OnCloned(const engine::CloneMap& map) {
    map.Remap(cutter);
    map.Remap(wood);
}

void MoveCutter::Report(nlohmann::json& entry) const {
    entry["kMove"] = kMove;
    entry["MaxY"] = MaxY;
    entry["hasCutter"] = static_cast<bool>(cutter);
}

}  // namespace lathe
