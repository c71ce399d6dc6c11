/*
 * Shows a hint card until the first press that lands on the carving, and remembers that across
 * runs in PlayerPrefs. Start either switches the component off, when the stored flag is set, or
 * puts the hint in place. From then on Update waits for a press, ReachesCarving decides whether it
 * counts and Hide ends the hint, while LateUpdate places the card anew each frame.
 */
#include "screens/CarvingHint.h"

#include <vector>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace screens {

void CarvingHint::Start() {
    const bool seen = engine::PlayerPrefs::GetInt(kSeenKey) == 1;
    if (engine::GameObject* h = hint.get())
        h->SetActive(!seen);
    // Only a hint still to be shown hides the waiting object; once the hint has been seen, that
    // object is left as it is.
    if (engine::GameObject* w = waiting.get(); w && !seen)
        w->SetActive(false);
    if (seen)
        set_enabled(false);  // nothing to watch for
    else
        Place();
}

void CarvingHint::LateUpdate() {
    Place();  // the window may have changed shape
}

namespace {

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x 10 is
// clear of one starting there.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

void CarvingHint::Place() {
    engine::GameObject* h = hint.get();
    if (!h || !h->activeInHierarchy())
        return;
    engine::RectTransform* rt = engine::RectTransform::Of(h);
    // Kept once, before the first move; read again later, it could be the wide spot's layout
    // instead of the hint's own.
    if (!placeKept_) {
        own_ = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition(), rt->sizeDelta};
        placeKept_ = true;
    }
    Spot to = own_;
    if (engine::GameObject* wide = wideSpot.get()) {
        const engine::Rect spot = engine::RectTransform::WindowRect(wide);
        const engine::Canvas* canvas = rt->canvas();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        // The minimum is in canvas units and the spot in window pixels: at a scale factor of 2 it
        // must be 600 pixels wide.
        bool clear = spot.height > 0.0f && spot.width >= kMinWideWidth * scale;
        if (clear && canvas)
            for (engine::Selectable* s : canvas->gameObject()->GetComponentsInChildren<engine::Selectable>())
                if (s->enabled() && s->gameObject()->activeInHierarchy() &&
                    Overlap(spot, engine::RectTransform::WindowRect(s->gameObject()))) {
                    clear = false;
                    break;
                }
        if (clear) {
            engine::RectTransform* w = engine::RectTransform::Of(wide);
            to = {w->anchorMin, w->anchorMax, w->pivot, w->anchoredPosition(), w->sizeDelta};
        }
    }
    rt->anchorMin = to.anchorMin;
    rt->anchorMax = to.anchorMax;
    rt->pivot = to.pivot;
    rt->sizeDelta = to.size;
    rt->set_anchoredPosition(to.position);
}

void CarvingHint::Update() {
    bool pressed = false;
    engine::Vector2 at;
    if (engine::Input::GetMouseButtonDown(0)) {
        pressed = true;
        at = engine::Vector2(engine::Input::mousePosition());
    }
    // Touches are looked at only if there was no mouse press, and the first that began this frame
    // gives the position.
    for (int i = 0; !pressed && i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) {
            pressed = true;
            at = engine::Input::GetTouch(i).position;
        }
    if (pressed && ReachesCarving(at))
        Hide();
}

bool CarvingHint::ReachesCarving(engine::Vector2 at) const {
    // A press on a button, a panel or an ad's shield is not a carving press (the hint card itself is no
    // obstacle: a tap on it is a player who has read it). The event system may already have handled this
    // press and closed what it landed on, so its word counts too.
    const engine::GameObject* h = hint.get();
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAllAt(at, hits);
    for (const engine::RaycastResult& r : hits) {
        const bool onHint =
            h && r.gameObject && (r.gameObject == h || r.gameObject->transform()->IsChildOf(h->transform()));
        if (!onHint)
            return false;
    }
    const engine::EventSystem* es = engine::EventSystem::current();
    // Reached with nothing but the hint hit, or with nothing hit at all; only in the second case
    // can the event system's word refuse the press.
    return hits.size() > 0 || !(es && es->PressBeganOverObjectThisFrame());
}

void CarvingHint::Hide() {
    if (engine::GameObject* h = hint.get())
        h->SetActive(false);
    if (engine::GameObject* w = waiting.get())
        w->SetActive(true);
    engine::PlayerPrefs::SetInt(kSeenKey, 1);
    set_enabled(false);
}

void CarvingHint::OnCloned(const engine::CloneMap& map) {
    map.Remap(hint);
    map.Remap(wideSpot);
    map.Remap(waiting);
}

}  // namespace screens
