#pragma once

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Ray.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"
#include "engine/render/RenderWorldMember.h"

namespace engine {

// A view of the scene. It looks along its transform's +z with +y up (left-handed world). Screen
// points are in pixels from the bottom-left corner of the window; their z is a distance in world
// units along the camera's forward axis. Every live camera is drawn each frame, lowest depth first.
class Camera : public RenderWorldMember {
    ENGINE_COMPONENT(Camera)

public:
    enum class ClearFlags {
        SolidColor,  // clear to backgroundColor
        Gradient,    // vertical blend from backgroundColor (top) to backgroundBottomColor
        Depth,       // keep the colour below, clear depth only
        Nothing,
    };

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Color backgroundBottomColor{0.1f, 0.1f, 0.12f, 1.0f};
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport as fractions of the window

    // The viewport in pixels (from Screen's size).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to camera space (camera at the origin looking along +z), and camera space to GL clip space
    // (depth -1 at the near plane, +1 at the far plane).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // The ray from the near plane through a screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // The world point at distance screenPoint.z in front of the camera under the screen point.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // Pixels of a world point; z is its distance along the camera's forward axis.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The same in viewport fractions (0..1 across the camera's viewport).
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;

    // The camera games mean by "the main camera": among live, enabled cameras, the lowest-depth one
    // whose object is named "Main Camera"; when none is so named, the lowest-depth live camera.
    // Equal depths keep scene order. Null when no camera is live.
    static Camera* main();
    // Every live, enabled camera in drawing order (depth, then scene order).
    static std::vector<Camera*> allCameras();

    void Report(nlohmann::json& entry) const override;

protected:
    void JoinWorld(RenderWorld& world) override;

private:
    // Camera-space point under a viewport point (fractions) at forward distance z.
    Vector3 ViewportToCamera(float vx, float vy, float z) const;
};

}  // namespace engine
