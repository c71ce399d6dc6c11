#pragma once

#include <cstddef>
#include <string>

#include "platform/headless/InputScript.h"

namespace platform {

// Plays an input script into the engine's Input, a frame at a time. Call FeedUntil between
// Input::BeginFrame() and the frame: every event whose time has come (time <= the frame's time) is fed,
// in file order.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // `screenHeight` (pixels) turns the script's top-left coordinates into the engine's bottom-left
    // ones. A "quit" event asks the application to quit. A "click" on an element that is not there, is
    // hidden or has no size stops the feed: false, with `error` naming the line, time and path.
    bool FeedUntil(double frameTime, int screenHeight, std::string& error);
    bool finished() const { return next_ >= script_.events().size(); }
    const InputScript& script() const { return script_; }

    // Time slack for "has its time come": frame times are sums of 1/60 and scripts say 0.5.
    static constexpr double kSlack = 1e-6;

private:
    static bool Apply(const ScriptEvent& e, int screenHeight, std::string& error);

    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace platform
