#include "screens/CarvingFraming.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/CameraFit.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/WideSpot.h"

namespace screens {

void CarvingFraming::Start() {
    if (engine::Camera* cam = camera.get())
        tallY_ = cam->transform()->localPosition.y;
    if (engine::GridLayoutGroup* g = chiselGrid.get())
        tallColumns_ = g->columns;
    kept_ = true;
    Frame();
}

void CarvingFraming::LateUpdate() {
    Frame();  // the window may have changed shape
}

void CarvingFraming::Frame() {
    engine::Camera* cam = camera.get();
    if (!kept_ || !cam)
        return;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    const bool wide = h > 0.0f && w / h >= wideAspect;
    engine::CameraFit* f = fit.get();
    if (wide != wide_) {
        wide_ = wide;
        if (f)
            f->set_enabled(!wide);
        if (engine::GridLayoutGroup* g = chiselGrid.get())
            g->columns = wide ? wideColumns : tallColumns_;
        if (!wide) {
            // Back to the camera's own fit, from this frame on (it may have had its turn already).
            engine::Vector3 p = cam->transform()->localPosition;
            p.y = tallY_;
            cam->transform()->localPosition = p;
            if (f)
                cam->fieldOfView = engine::CameraFit::FieldOfView(
                    f->halfWidth, f->halfHeight, std::fabs(cam->transform()->position().z), w / h);
        }
    }
    if (!wide)
        return;
    // The blank spans blankShare of the width: the visible half width at the blank's plane follows.
    const float distance = std::fabs(cam->transform()->position().z);
    const float aspect = w / h;
    const float halfWidth = blankHalfLength / blankShare;
    const float halfHeight = halfWidth / aspect;
    cam->fieldOfView = 2.0f * std::atan(halfHeight / distance) * engine::Mathf::Rad2Deg;
    // Its top just under the top bar: the bar's height on screen, over the pixels a world unit takes
    // where the wood is nearest the camera (its front, which stands highest on screen).
    float barPixels = 0.0f;
    if (const engine::GameObject* bar = topBar.get())
        barPixels = engine::RectTransform::WindowRect(bar).height;
    const float front = distance > blankRadius ? (distance - blankRadius) / distance : 1.0f;
    const float frontHalfHeight = halfHeight * front;
    const float unitPixels = h / (2.0f * frontHalfHeight);
    const float scale = h / 960.0f;
    engine::Vector3 p = cam->transform()->localPosition;
    p.y = blankTop - frontHalfHeight + (barPixels + margin * scale) / unitPixels;
    cam->transform()->localPosition = p;
}

void CarvingFraming::OnCloned(const engine::CloneMap& map) {
    map.Remap(camera);
    map.Remap(fit);
    map.Remap(topBar);
    map.Remap(chiselGrid);
}

void CarvingFraming::Report(nlohmann::json& entry) const {
    entry["wide"] = wide_;
}

}  // namespace screens
