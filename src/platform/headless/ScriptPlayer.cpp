#include "platform/headless/ScriptPlayer.h"

#include "engine/Application.h"
#include "engine/Input.h"

namespace platform {

void ScriptPlayer::FeedUntil(double frameTime, int screenHeight) {
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].time <= frameTime + kSlack)
        Apply(events[next_++], screenHeight);
}

void ScriptPlayer::Apply(const ScriptEvent& e, int screenHeight) {
    using engine::Input;
    using Kind = ScriptEvent::Kind;
    // The script counts y down from the top; the engine counts it up from the bottom.
    const float x = e.x;
    const float y = static_cast<float>(screenHeight) - e.y;
    switch (e.kind) {
        case Kind::PointerDown:
            Input::MouseMove(x, y);
            Input::MouseButton(0, true);
            break;
        case Kind::PointerMove:
            Input::MouseMove(x, y);
            break;
        case Kind::PointerUp:
            Input::MouseMove(x, y);
            Input::MouseButton(0, false);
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
        case Kind::Quit:
            engine::Application::Quit();
            break;
    }
}

}  // namespace platform
