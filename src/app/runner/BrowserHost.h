#pragma once

#include <memory>
#include <string>

namespace runner {

class Boot;

// The browser build's side of a run: the page's animation frames drive the frame loop, every file the
// game writes is saved to the page's IndexedDB (web/shell.html mounts it and loads it before the game
// starts), and the page can ask for the live state (turneryDump(), the same JSON as --dump).
class BrowserHost {
public:
    // Takes the run over and returns at once; the browser calls the frames from then on.
    static void Start(std::unique_ptr<Boot> boot);
    // The live state of the run as JSON text ("null" when no run is going).
    static std::string DumpJson();
    // The median, 99th percentile and longest of the last frames run, in milliseconds, as JSON text;
    // `reset` starts the count again.
    static std::string FrameTimesJson(bool reset);
};

}  // namespace runner
