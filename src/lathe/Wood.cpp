// The workpiece's displayed piece: a child object that shows the profile as a solid, spins on a
// motorised hinge and carries the two materials.
#include "lathe/Wood.h"

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/HingeJoint.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

namespace lathe {

namespace {

constexpr float kPieceMass = 100.0f;
constexpr float kMotorForce = 100.0f;
constexpr float kMotorTarget = 500.0f;  // degrees per second about the lathe axis

}  // namespace

engine::GameObject* Wood::piece() const {
    return piece_.get();
}

void Wood::RebuildDisplay() {
    if (!mesh) {
        engine::Transform* self = transform();
        // Whatever hung under the workpiece gives way to the displayed piece.
        for (int i = self->childCount() - 1; i >= 0; --i) {
            engine::Destroy(self->GetChild(i)->gameObject());
        }
        engine::GameObject* shown = engine::GameObject::Create("piece", self);
        shown->transform()->localPosition = engine::Vector3::zero();
        mesh = shown->AddComponent<engine::MeshFilter>()->sharedMesh();
        shown->AddComponent<engine::MeshRenderer>()->set_sharedMaterials({MaterialIn, MaterialOut});
        shown->AddComponent<engine::Rigidbody>()->mass = kPieceMass;
        auto* hinge = shown->AddComponent<engine::HingeJoint>();
        hinge->useMotor = true;
        hinge->motor = engine::JointMotor{kMotorTarget, kMotorForce, false};
        piece_ = shown;
    }
    getMesh3D(contour, *mesh);
}

void Wood::Report(nlohmann::json& entry) const {
    nlohmann::json points = nlohmann::json::array();
    for (const Vector2 p : contour) {
        points.push_back({p.x, p.y});
    }
    entry["contour"] = std::move(points);
}

void Wood::OnCloned(const engine::CloneMap& map) {
    engine::GameObject* original = piece_.raw();
    if (!original) {
        return;
    }
    if (auto* copy = dynamic_cast<engine::GameObject*>(map.Find(original))) {
        piece_ = copy;
        auto* filter = copy->GetComponent<engine::MeshFilter>();
        mesh = filter ? filter->sharedMesh() : nullptr;
    }
}

}  // namespace lathe
