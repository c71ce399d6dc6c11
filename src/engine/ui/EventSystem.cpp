/*
 * Reads the touch or mouse once a frame, raycasts its position against the canvases and turns the
 * outcome into handler calls. Process fills the shared pointer_ record, then sends enter and exit,
 * press, drag, release and scroll in that order. FindHandler chooses the receiving object by
 * climbing from the hit, and Execute calls the matching handlers on it. Handlers may destroy
 * objects or change the hierarchy, so objects are kept in Ref and read again between steps. Only
 * the instance at the front of the registry does this in its Update.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {

// Enabled instances in the order they were enabled; the front one is current. An instance enabled
// again goes to the back, so one that took over meanwhile stays current.
std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> all;
    return all;
}

// The handler is written even when the answer is false, so callers may use it only after true. A
// disabled or inactive Behaviour wants nothing; a component that is no Behaviour has no such state
// and is judged by its mask alone.
bool Wants(Component* c, PointerEvent kind, PointerHandler*& handler) {
    handler = dynamic_cast<PointerHandler*>(c);
    if (!handler || !(handler->pointerEvents() & kind))
        return false;
    if (auto* b = dynamic_cast<Behaviour*>(c))
        return b->isActiveAndEnabled();
    return true;
}

void Dispatch(PointerHandler* h, PointerEventData& e, PointerEvent kind) {
    switch (kind) {
        case kPointerEnter:
            h->OnPointerEnter(e);
            break;
        case kPointerExit:
            h->OnPointerExit(e);
            break;
        case kPointerDown:
            h->OnPointerDown(e);
            break;
        case kPointerUp:
            h->OnPointerUp(e);
            break;
        case kPointerClick:
            h->OnPointerClick(e);
            break;
        case kInitializePotentialDrag:
            h->OnInitializePotentialDrag(e);
            break;
        case kBeginDrag:
            h->OnBeginDrag(e);
            break;
        case kDrag:
            h->OnDrag(e);
            break;
        case kEndDrag:
            h->OnEndDrag(e);
            break;
        case kScroll:
            h->OnScroll(e);
            break;
    }
}

bool HasHandler(const GameObject* go, PointerEvent kind) {
    PointerHandler* h = nullptr;
    for (const auto& c : go->components())
        if (Wants(c.get(), kind, h))
            return true;
    return false;
}

}  // namespace

void EventSystem::ForgetAll() {
    Registry().clear();
}

// The registry holds plain pointers, so the instance must leave it before it dies. Erasing one
// that OnDisable already removed does nothing.
EventSystem::~EventSystem() {
    std::erase(Registry(), this);
}

EventSystem* EventSystem::current() {
    return Registry().empty() ? nullptr : Registry().front();
}

void EventSystem::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end())
        Registry().push_back(this);
}

// Pointer state is dropped without sending exit, up or end drag.
void EventSystem::OnDisable() {
    std::erase(Registry(), this);
    hovered_.clear();
    pointer_ = PointerEventData(this);
    pressed_ = false;
    hasLastPosition_ = false;
}

void EventSystem::Update() {
    if (current() == this)
        Process();
}

// Handlers are gathered before the first one runs, because a handler may add or remove components
// and upset a loop over the live list. The result tells whether a handler was found. A null object
// gives false, so callers need not test for one.
bool EventSystem::Execute(GameObject* go, PointerEventData& e, PointerEvent kind) {
    if (!go)
        return false;
    std::vector<std::pair<Ref<Component>, PointerHandler*>> targets;
    PointerHandler* h = nullptr;
    for (const auto& c : go->components())
        if (Wants(c.get(), kind, h))
            targets.emplace_back(Ref<Component>(c.get()), h);
    for (auto& [ref, handler] : targets)
        if (ref)  // a handler before it may have removed it
            Dispatch(handler, e, kind);
    return !targets.empty();
}

// The search starts with the object itself. A disabled handler does not stop it, so the event goes
// on to the nearest parent that wants it.
GameObject* EventSystem::FindHandler(GameObject* go, PointerEvent kind) {
    for (GameObject* g = go; g; g = g->parent())
        if (HasHandler(g, kind))
            return g;
    return nullptr;
}

void EventSystem::RaycastAllAt(Vector2 p, std::vector<RaycastResult>& results) {
    Canvas::LiveCanvases();  // refreshes the canvases' drawing ranks
    std::vector<GraphicRaycaster*> raycasters = GraphicRaycaster::All();
    for (GraphicRaycaster* r : raycasters)
        if (r->isActiveAndEnabled())
            r->Raycast(p, results);
    // Sorting order decides first, then canvas rank, then depth: a hit of order 1 and depth 2
    // comes before one of order 0 and depth 9. Full ties keep the order in which the raycasters
    // reported them. The sort covers whatever the vector already held, so pass an empty one to get
    // this point alone.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        if (a.canvasRank != b.canvasRank)
            return a.canvasRank > b.canvasRank;
        return a.depth > b.depth;
    });
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) const {
    RaycastAllAt(e.position, results);
}

bool EventSystem::IsPointerOverGameObject() const {
    if (Input::touchCount() > 0)
        return IsPointerOverGameObject(Input::GetTouch(0).fingerId);
    return IsPointerOverGameObject(-1);
}

// Casts anew at the present input position instead of using pointer_, so the answer does not
// depend on whether Process has run this frame. An id that matches no current touch gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 p;
    if (pointerId < 0) {
        if (!Input::mousePresent())
            return false;
        p = Vector2(Input::mousePosition());
    } else {
        bool found = false;
        for (const Touch& t : Input::touches())
            if (t.fingerId == pointerId) {
                p = t.position;
                found = true;
                break;
            }
        if (!found)
            return false;
    }
    std::vector<RaycastResult> results;
    RaycastAllAt(p, results);
    return !results.empty();
}

bool EventSystem::PressBeganOverObjectThisFrame() const {
    return pressOverObjectFrame_ == Time::frameCount();
}

// Compares the old and new chains of objects, each listed from the innermost up. Moving from a
// button to the panel holding it turns [button, panel, root] into [panel, root]: the button gets
// an exit, and the panel, found in both, gets nothing.
void EventSystem::HandleEnterExit(GameObject* target) {
    // Destroyed objects go first, so the front entry tested below is alive.
    std::erase_if(hovered_, [](const Ref<GameObject>& r) { return !r; });
    if (target && !hovered_.empty() && hovered_.front().get() == target) {
        pointer_.pointerEnter = target;
        return;
    }
    if (!target && hovered_.empty()) {
        pointer_.pointerEnter.reset();
        return;
    }
    std::vector<Ref<GameObject>> chain;
    for (GameObject* g = target; g; g = g->parent())
        chain.emplace_back(g);
    auto inChain = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
        return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
    };
    // The new state is stored before any handler runs, so handlers see the new hovered object. The
    // loops work on local lists, which stay intact if a handler changes hovered_, as OnDisable
    // does.
    std::vector<Ref<GameObject>> old = std::move(hovered_);
    hovered_ = chain;
    pointer_.pointerEnter = target;
    // Leave what is no longer under the pointer (innermost first), then enter what is new.
    for (Ref<GameObject>& o : old) {
        if (!o)
            continue;
        // From the first shared object upward the two chains are taken to match, so the exits stop
        // here.
        if (inChain(chain, o.get()))
            break;
        Execute(o.get(), pointer_, kPointerExit);
    }
    for (Ref<GameObject>& n : chain) {
        if (!n)
            continue;
        if (inChain(old, n.get()))
            break;
        Execute(n.get(), pointer_, kPointerEnter);
    }
}

void EventSystem::ExitAll() {
    HandleEnterExit(nullptr);
}

// Sends up, then click, then end drag. The click goes by the handler found above the release
// point, so pressing a button's label and releasing on its icon still clicks the button when both
// lead up to it.
void EventSystem::Release(GameObject* over) {
    PointerEventData& e = pointer_;
    GameObject* press = e.pointerPress.get();
    Execute(press, e, kPointerUp);
    GameObject* clickHandler = FindHandler(over, kPointerClick);
    if (press && press == clickHandler && e.eligibleForClick)
        Execute(press, e, kPointerClick);
    if (e.dragging && e.pointerDrag)
        Execute(e.pointerDrag.get(), e, kEndDrag);
    // Cleared only after the events are sent, so their handlers can still read the press and drag
    // state.
    pressed_ = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress.reset();
    e.rawPointerPress.reset();
    e.pointerDrag.reset();
}

void EventSystem::Process() {
    Vector2 pos;
    bool down = false, up = false, strayLift = false;
    if (pressed_ && pointerIsTouch_) {
        // Follow the finger that pressed until it lifts.
        up = true;
        // If the finger has vanished from the touch list, the press ends at its last known
        // position.
        pos = lastPosition_;
        for (const Touch& t : Input::touches())
            if (t.fingerId == fingerId_) {
                pos = t.position;
                up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                break;
            }
    } else if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        pointerIsTouch_ = true;
        fingerId_ = t.fingerId;
        pos = t.position;
        bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Any phase but an ending one starts a press, so a finger first seen while moving counts
        // too. While a press is held no new one starts; a touch arriving during a mouse press
        // carries that press on.
        down = !pressed_ && !ending;
        strayLift = ending;  // a finger seen only as it lifts presses nothing
    } else if (Input::mousePresent()) {
        if (pointerIsTouch_) {
            // Forgetting the finger's position keeps the first mouse delta from being a jump
            // across the screen.
            pointerIsTouch_ = false;
            hasLastPosition_ = false;
        }
        pos = Vector2(Input::mousePosition());
        down = !pressed_ && Input::GetMouseButtonDown(0);
        // Tests the button's state, not a release event. A button pressed and let go within one
        // frame sets both down and up, and the whole click is handled in this call.
        up = (pressed_ || down) && !Input::GetMouseButton(0);
    } else {
        if (!pressed_)
            ExitAll();
        return;
    }

    PointerEventData& e = pointer_;
    e.pointerId = pointerIsTouch_ ? fingerId_ : -1;
    e.delta = hasLastPosition_ ? pos - lastPosition_ : Vector2{};
    e.position = pos;
    e.scrollDelta = pointerIsTouch_ ? Vector2{} : Vector2{0.0f, Input::GetAxis("Mouse ScrollWheel")};
    lastPosition_ = pos;
    hasLastPosition_ = true;

    std::vector<RaycastResult> results;
    RaycastAllAt(pos, results);
    e.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    GameObject* hit = e.pointerCurrentRaycast.gameObject;
    // Handlers below may destroy the hit object, so later steps read it through this reference.
    Ref<GameObject> hitRef(hit);

    HandleEnterExit(hit);

    if (down) {
        pressed_ = true;
        e.used = false;
        e.eligibleForClick = true;
        e.dragging = false;
        // Movement that led up to the press must not count as dragging.
        e.delta = {};
        e.pressPosition = pos;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        if (hit)
            pressOverObjectFrame_ = Time::frameCount();
        GameObject* target = hitRef.get();
        GameObject* pressHandler = FindHandler(target, kPointerDown);
        if (pressHandler)
            Execute(pressHandler, e, kPointerDown);
        else
            pressHandler = FindHandler(target, kPointerClick);
        e.pointerPress = pressHandler;
        e.rawPointerPress = target;
        e.pointerDrag = FindHandler(target, kDrag);
        if (e.pointerDrag)
            Execute(e.pointerDrag.get(), e, kInitializePotentialDrag);
    }

    if (pressed_ && e.pointerDrag) {
        // With a threshold of 10, a press at (100, 100) moved to (106, 108) is off by (6, 8),
        // length 10, and starts the drag. The distance no longer matters after that. The first
        // drag event follows in the same frame, with only that frame's delta.
        if (!e.dragging && (pos - e.pressPosition).magnitude() >= pixelDragThreshold) {
            e.dragging = true;
            Execute(e.pointerDrag.get(), e, kBeginDrag);
            // A drag takes the press over: whatever was pressed under it gets up and no click.
            if (e.pointerPress && e.pointerPress.get() != e.pointerDrag.get()) {
                Execute(e.pointerPress.get(), e, kPointerUp);
                e.eligibleForClick = false;
                // With no press left, Release sends neither up nor click. An object that holds
                // both press and drag skips this and gets its up at release.
                e.pointerPress.reset();
                e.rawPointerPress.reset();
            }
        }
        if (e.dragging && e.pointerDrag && e.delta.sqrMagnitude() > 0.0f)
            Execute(e.pointerDrag.get(), e, kDrag);
    }

    if (pressed_ && up) {
        Release(hitRef.get());
        if (pointerIsTouch_) {
            ExitAll();  // a lifted finger is over nothing
            hasLastPosition_ = false;
        }
    }

    if (strayLift && !pressed_) {
        // The hover step above may have entered the object under this finger, so it is left again
        // at once.
        ExitAll();
        hasLastPosition_ = false;
    }

    // Looked up last, from what remains of the hit after the press and release handlers.
    if (e.scrollDelta.y != 0.0f)
        if (GameObject* s = FindHandler(hitRef.get(), kScroll))
            Execute(s, e, kScroll);
}

}  // namespace engine
