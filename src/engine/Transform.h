/*
 * Holds a pose as three public local fields and computes the world pose, matrices and axes from
 * them and the parent chain. Setters for world values and Euler angles write back into those same
 * fields. Point conversions use the whole matrix, so they include position and scale, while the
 * direction ones apply rotation alone.
 */
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object relative to its parent. The hierarchy itself is held by
// the game objects; the transform reads it from there.
class Transform : public Component {
    ENGINE_COMPONENT(Transform)

public:
    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    Transform* parent() const;
    // With worldPositionStays the local fields are recomputed to hold the world pose; without it
    // they stay, and the object takes its place relative to the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view name) const;  // a direct child by name, or nullptr
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;

    Vector3 position() const;
    void set_position(Vector3 p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 lossyScale() const;
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    // Either order works, as each setter depends on the parent only.
    void SetPositionAndRotation(Vector3 p, const Quaternion& q) {
        set_position(p);
        set_rotation(q);
    }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // Moves along the parent's axes; the object's own rotation does not turn `delta`.
    void Translate(Vector3 delta) { localPosition += delta; }
    // Multiplying on the right turns about the object's own, already rotated axes.
    void Rotate(Vector3 eulerDegrees) { localRotation = localRotation * Quaternion::Euler(eulerDegrees); }
    void Rotate(Vector3 axis, float degrees) {
        localRotation = localRotation * Quaternion::AngleAxis(degrees, axis);
    }

    Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPosition, localRotation, localScale); }
    Matrix4x4 localToWorldMatrix() const;
    // Rebuilds and inverts the whole chain on each call, so keep the result when converting many
    // points.
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Report(nlohmann::json& entry) const override;
};

}  // namespace engine
