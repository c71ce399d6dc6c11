#pragma once

namespace engine {

// The one list of what the engine keeps for the whole process rather than in a runtime or an object:
// the clock, the input state, the screen's size, the application's settings (data folder, content
// folders, identifier, link opener, quit request), the installed store-side services, the interface's
// registries, look and style sheet, the audio backend, clip decoder and listener, gravity, the open
// preferences and the log file.
//
// Reset() puts all of it back as a fresh process has it. Call it with no runtime alive: the game's
// runner does when a run ends, and tests do through test_support::FreshProcess. A new single instance
// of the engine is reset here, and nowhere else.
class ProcessState {
public:
    static void Reset();
};

}  // namespace engine
