/*
 * Recomputes the field of view from the camera's distance and aspect in Start and in every
 * LateUpdate, leaving orthographic cameras alone.
 */
#include "engine/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"

namespace engine {

float CameraFit::FieldOfView(float halfWidth, float halfHeight, float distance, float aspect) {
    if (!(distance > 0.0f) || !(aspect > 0.0f))
        return 60.0f;
    const float byHeight = 2.0f * std::atan(halfHeight / distance);
    // Width is divided by aspect to become a vertical angle. Half extents 2.6 by 4 at distance 10
    // and aspect 0.5 need about 55 degrees for width and 44 for height, so 55 wins.
    const float byWidth = 2.0f * std::atan(halfWidth / (distance * aspect));
    return std::clamp(std::max(byHeight, byWidth) * Mathf::Rad2Deg, 10.0f, 120.0f);
}

void CameraFit::Start() {
    baseX_ = transform()->localPosition.x;
    Fit();
}

void CameraFit::Fit() {
    Camera* cam = GetComponent<Camera>();
    if (!cam || cam->orthographic)
        return;
    const float distance = std::fabs(transform()->position().z);
    const float aspect = cam->aspect();
    cam->fieldOfView = FieldOfView(halfWidth, halfHeight, distance, aspect);
    if (wideShift != 0.0f) {
        const float visibleHalfWidth = std::tan(0.5f * cam->fieldOfView * Mathf::Deg2Rad) * distance * aspect;
        // Measured from the x saved in Start, so repeated fits do not add up.
        transform()->localPosition.x = baseX_ + (aspect > 1.0f ? wideShift * visibleHalfWidth : 0.0f);
    }
}

}  // namespace engine
