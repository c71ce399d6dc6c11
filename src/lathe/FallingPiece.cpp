#include "lathe/FallingPiece.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Rigidbody.h"

namespace lathe {

void FallingPiece::FixedUpdate() {
    engine::Transform* t = transform();
    auto* body = gameObject()->GetComponent<engine::Rigidbody>();
    if (!t || !body)
        return;
    engine::Vector3 p = t->position();
    const float rest = floorY + radius;
    if (p.y > rest) {
        body->useGravity = true;
        return;
    }
    p.y = rest;
    t->set_position(p);
    if (body->velocity.y < 0.0f) {
        // Resting pieces stop bouncing: a slow landing keeps no upward speed.
        const float up = -body->velocity.y * bounce;
        body->velocity.y = up > 0.5f ? up : 0.0f;
        body->useGravity = up > 0.5f;  // the bed holds it up
        body->velocity.x *= grip;
        body->velocity.z *= grip;
        body->angularVelocity = body->angularVelocity * grip;
        ++landings;
    } else if (body->velocity.y == 0.0f) {
        // Lying on the bed: rolling and sliding die away.
        body->velocity.x *= 0.95f;
        body->velocity.z *= 0.95f;
        body->angularVelocity = body->angularVelocity * 0.95f;
    }
}

void FallingPiece::Report(nlohmann::json& entry) const {
    entry["floorY"] = floorY;
    entry["radius"] = radius;
    entry["landings"] = landings;
}

}  // namespace lathe
