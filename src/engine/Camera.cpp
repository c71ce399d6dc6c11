/*
 * Turns a camera's settings and transform into matrices, and converts points between screen,
 * viewport and world. The window's size comes in through pixelRect, on which the aspect ratio and
 * the screen conversions depend. Screen points become viewport fractions, then camera-space points
 * through ViewportToCamera, then world points by the transform's rotation and position;
 * WorldToScreenPoint runs the same path backwards. The lookups at the end gather live cameras from
 * the current runtime's scenes afresh on each call.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const {
    // Rounded to whole pixels and never below 1, even for an empty viewport; aspect() works from
    // the unrounded rectangle instead.
    return std::max(1, static_cast<int>(std::lround(pixelRect().width)));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().height)));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    if (!t)
        return Matrix4x4::identity();
    // Scale is fixed at one, so a scaled object does not stretch the view.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 p;
    float n = nearClipPlane, f = farClipPlane;
    if (f - n < 1e-6f)
        f = n + 1e-6f;
    float a = aspect();
    p.at(0, 0) = 0.0f;
    p.at(1, 1) = 0.0f;
    p.at(2, 2) = 0.0f;
    p.at(3, 3) = 0.0f;
    if (orthographic) {
        float size = orthographicSize != 0.0f ? orthographicSize : 1.0f;
        p.at(0, 0) = 1.0f / (size * a);
        p.at(1, 1) = 1.0f / size;
        p.at(2, 2) = 2.0f / (f - n);
        p.at(2, 3) = -(f + n) / (f - n);
        p.at(3, 3) = 1.0f;
    } else {
        // Keeps the tangent finite and above zero. ViewportToCamera and WorldToScreenPoint clamp
        // to the same range, so their points agree with this matrix.
        float fov = Mathf::Clamp(fieldOfView, 0.01f, 179.0f);
        float cot = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
        p.at(0, 0) = cot / a;
        p.at(1, 1) = cot;
        // With at(3, 2) copying z into w, a point at z = n gets clip z = -n and w = n, so depth
        // -1; at z = f the depth is +1.
        p.at(2, 2) = (f + n) / (f - n);
        p.at(2, 3) = -2.0f * f * n / (f - n);
        p.at(3, 2) = 1.0f;
    }
    return p;
}

Vector3 Camera::ViewportToCamera(float vx, float vy, float z) const {
    // With a 90 degree view and aspect 1, vx = 0.75 gives nx = 0.5, so x is 1 at z = 2.
    float nx = vx * 2.0f - 1.0f, ny = vy * 2.0f - 1.0f;
    if (orthographic)
        return {nx * orthographicSize * aspect(), ny * orthographicSize, z};
    float tanHalf = std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    return {nx * tanHalf * aspect() * z, ny * tanHalf * z, z};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    Rect r = pixelRect();
    float vx = r.width > 0.0f ? (screenPoint.x - r.x) / r.width : 0.5f;
    float vy = r.height > 0.0f ? (screenPoint.y - r.y) / r.height : 0.5f;
    Transform* t = transform();
    Vector3 pos = t ? t->position() : Vector3::zero();
    Quaternion rot = t ? t->rotation() : Quaternion::identity();
    Vector3 onNear = ViewportToCamera(vx, vy, nearClipPlane);
    Ray ray;
    ray.origin = pos + rot * onNear;
    // Perspective rays fan out from the camera, so the offset to the near plane is already their
    // direction; orthographic rays all run parallel to forward.
    ray.direction = orthographic ? (rot * Vector3::forward()).normalized() : (rot * onNear).normalized();
    return ray;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Transform* t = transform();
    Vector3 c = ViewportToCamera(v.x, v.y, v.z);
    return t ? t->position() + t->rotation() * c : c;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Rect r = pixelRect();
    float vx = r.width > 0.0f ? (s.x - r.x) / r.width : 0.5f;
    float vy = r.height > 0.0f ? (s.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, s.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Transform* t = transform();
    Vector3 c = t ? t->rotation().Inverse() * (w - t->position()) : w;
    float nx, ny;
    if (orthographic) {
        nx = c.x / (orthographicSize * aspect());
        ny = c.y / orthographicSize;
    } else {
        float tanHalf = std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
        // Avoids dividing by zero in the camera's own plane. The returned z is still c.z, so a
        // negative value tells the caller the point is behind the camera.
        float z = std::fabs(c.z) > 1e-12f ? c.z : 1e-12f;
        nx = c.x / (tanHalf * aspect() * z);
        ny = c.y / (tanHalf * z);
    }
    Rect r = pixelRect();
    return {r.x + (nx + 1.0f) * 0.5f * r.width, r.y + (ny + 1.0f) * 0.5f * r.height, c.z};
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Runtime* rt = Runtime::Current();
    if (!rt)
        return out;
    for (Scene* s : rt->scenes()) {
        if (!s)
            continue;
        for (GameObject* g : s->AllObjects()) {
            if (!g->isLive())
                continue;
            for (Camera* c : g->GetComponents<Camera>())
                if (c->enabled())
                    out.push_back(c);
        }
    }
    // A stable sort is needed to keep cameras of equal depth in the order they were gathered.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    auto cams = allCameras();
    for (Camera* c : cams)
        if (c->gameObject()->name() == "Main Camera")
            return c;
    return cams.empty() ? nullptr : cams.front();
}

void Camera::Report(nlohmann::json& entry) const {
    entry["orthographic"] = orthographic;
    entry["fieldOfView"] = fieldOfView;
    entry["orthographicSize"] = orthographicSize;
    entry["depth"] = depth;
}

void Camera::JoinWorld(RenderWorld& world) {
    world.AddCamera(this);
}

}  // namespace engine
