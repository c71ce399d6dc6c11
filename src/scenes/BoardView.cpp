#include "scenes/BoardView.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "puzzle/PinchZoom.h"

namespace scenes {

bool BoardView::Fit(bool layoutNow) {
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam)
        return false;
    if (layoutNow)
        engine::Canvas::ForceUpdateCanvases();
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    float top = h, bottom = 0.0f;
    if (engine::RectTransform* t = topBar.get(); t && t->gameObject()->activeInHierarchy())
        top = std::clamp(t->ScreenRect().y, 0.0f, h);
    if (engine::RectTransform* b = bottomBar.get(); b && b->gameObject()->activeInHierarchy())
        bottom = std::clamp(b->ScreenRect().yMax(), 0.0f, top);
    const engine::Rect r{0.0f, bottom / h, 1.0f, std::max(0.1f, (top - bottom) / h)};
    // The bars scale with the window's height, so a new window size can keep the same fractions: the
    // size itself counts too (the board's fit depends on the area in pixels).
    const int screenW = engine::Screen::width(), screenH = engine::Screen::height();
    if (r.x == last_.x && r.y == last_.y && r.width == last_.width && r.height == last_.height &&
        screenW == lastScreenW_ && screenH == lastScreenH_)
        return false;
    last_ = r;
    lastScreenW_ = screenW;
    lastScreenH_ = screenH;
    cam->rect = r;
    return true;
}

void BoardView::LateUpdate() {
    if (!Fit(false))
        return;
    if (puzzle::PinchZoom* zoom = puzzle::PinchZoom::pinchZoom.get())
        zoom->ResetPosition();
}

}  // namespace scenes
