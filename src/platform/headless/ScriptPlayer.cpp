/*
 * Feeds the due events of a parsed script into the engine's Input. FeedUntil walks the sorted list
 * from `next_` and passes each due event to Apply, which turns it into mouse, touch, key or quit
 * calls. A click is resolved only when it is played: ClickPoint finds the element and takes the
 * centre of its rectangle as it stands at that moment, and a failure stops the feed with a
 * message.
 */
#include "platform/headless/ScriptPlayer.h"

#include <sstream>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace platform {

namespace {

// The window point (top-left origin) at the centre of the element a click names, or why there is none.
bool ClickPoint(const ScriptEvent& e, engine::Vector2& point, std::string& why) {
    const engine::GameObject* go = engine::GameObject::FindByPath(e.path);
    if (!go) {
        why = "no object of the loaded scenes has that path";
        return false;
    }
    if (!go->GetComponent<engine::RectTransform>() || !go->GetComponentInParent<engine::Canvas>()) {
        why = "it is not an interface element (no rectangle under a canvas)";
        return false;
    }
    if (!engine::Canvas::IsShown(go)) {
        why = "it is hidden (inactive, or its canvas is off)";
        return false;
    }
    const engine::Rect r = engine::RectTransform::WindowRect(go);
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) {
        why = "it has no size on screen";
        return false;
    }
    point = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
}

}  // namespace

bool ScriptPlayer::FeedUntil(double frameTime, int screenHeight, std::string& error) {
    const auto& events = script_.events();
    // `next_` moves on before Apply runs, so a failed event is not tried again. With the slack, an
    // event at 0.5 is still fed in a frame whose time came out as 0.4999999.
    while (next_ < events.size() && events[next_].time <= frameTime + kSlack)
        if (!Apply(events[next_++], screenHeight, error))
            return false;
    return true;
}

bool ScriptPlayer::Apply(const ScriptEvent& e, int screenHeight, std::string& error) {
    using engine::Input;
    using Kind = ScriptEvent::Kind;
    // The script counts y down from the top; the engine counts it up from the bottom.
    const float x = e.x;
    // With a screen 960 high, y 100 becomes 860. Kinds without a position leave x and y unused.
    const float y = static_cast<float>(screenHeight) - e.y;
    switch (e.kind) {
        case Kind::PointerDown:
            Input::MouseMove(x, y);
            Input::MouseButton(e.button, true);
            break;
        case Kind::PointerMove:
            Input::MouseMove(x, y);
            break;
        case Kind::PointerUp:
            Input::MouseMove(x, y);
            Input::MouseButton(e.button, false);
            break;
        case Kind::Wheel:
            Input::Wheel(e.steps);
            break;
        case Kind::TouchDown:
            Input::TouchDown(e.finger, x, y);
            break;
        case Kind::TouchMove:
            Input::TouchMove(e.finger, x, y);
            break;
        case Kind::TouchUp:
            Input::TouchUp(e.finger, x, y);
            break;
        // Press and release reach Input in the same feed; key-down and key-up are for keys held
        // over several frames.
        case Kind::Key:
            Input::Key(e.key, true);
            Input::Key(e.key, false);
            break;
        case Kind::KeyDown:
            Input::Key(e.key, true);
            break;
        case Kind::KeyUp:
            Input::Key(e.key, false);
            break;
        case Kind::Click: {
            engine::Vector2 p;
            std::string why;
            if (!ClickPoint(e, p, why)) {
                std::ostringstream msg;
                msg << "script line " << e.line << ": at " << e.time << " s, cannot click '" << e.path
                    << "': " << why;
                error = msg.str();
                return false;
            }
            // WindowRect counts y from the top like the script, so the centre needs the same flip;
            // the parser sets no e.x or e.y for a click.
            const float cy = static_cast<float>(screenHeight) - p.y;
            Input::MouseMove(p.x, cy);
            Input::MouseButton(0, true);
            Input::MouseButton(0, false);
            break;
        }
        case Kind::Quit:
            engine::Application::Quit();
            break;
    }
    return true;
}

}  // namespace platform
