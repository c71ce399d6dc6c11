/*
 * Derives world values on each call by walking up the parents; nothing is cached, so a changed
 * local field shows at once in the descendants. World setters turn their value into the parent's
 * space and store it in the local fields. Without a game object a transform acts as a childless
 * root.
 */
#include "engine/Transform.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (!gameObject())
        return;
    // Read before Reparent, since these getters follow whatever parent is current.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    gameObject()->Reparent(newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        set_position(pos);
        set_rotation(rot);
        // Asks for the parent again so the division uses the one now in place: world scale 2 under
        // a parent scale of 4 gives 0.5. An axis where the parent is 0 keeps the world scale,
        // avoiding a division by zero.
        Vector3 ps = parent() ? parent()->lossyScale() : Vector3::one();
        localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                      ps.z != 0 ? scale.z / ps.z : scale.z};
    }
}

int Transform::childCount() const {
    return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    if (!gameObject() || index < 0 || index >= childCount())
        return nullptr;
    return gameObject()->children()[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view name) const {
    if (!gameObject())
        return nullptr;
    for (auto& c : gameObject()->children())
        if (c->name() == name)
            return c->transform();
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    return gameObject() ? gameObject()->SiblingIndex() : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (gameObject())
        gameObject()->MoveToSiblingIndex(index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent())
        t = t->parent();
    return const_cast<Transform*>(t);
}

// A transform counts as its own child here; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other)
            return true;
    return false;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = localMatrix();
    // Parents multiply on the left, so the innermost matrix acts on a point first.
    for (Transform* p = parent(); p; p = p->parent())
        m = p->localMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::set_position(Vector3 pos) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(pos) : pos;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation;
    for (Transform* p = parent(); p; p = p->parent())
        q = p->localRotation * q;
    return q;
}

void Transform::set_rotation(const Quaternion& q) {
    Transform* p = parent();
    // Cancels the parent's world rotation; normalizing keeps rounding errors from building up over
    // repeated calls.
    localRotation = p ? (p->rotation().Inverse() * q).normalized() : q;
}

// Multiplies axis by axis and leaves rotation out, so it matches the real stretch only where
// rotations do not mix unequal axes.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent())
        s = Vector3::Scale(s, p->localScale);
    return s;
}

void Transform::Report(nlohmann::json& entry) const {
    entry["localPosition"] = {localPosition.x, localPosition.y, localPosition.z};
}

}  // namespace engine
