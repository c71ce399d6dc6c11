#pragma once

#include <string>
#include <vector>

#include "app/runner/GameInfo.h"

namespace runner {

// Starts a game: reads the command line, opens the window (or runs headless), sets up the data folder,
// the log and the preferences, loads the first scene (Boot) and runs frames (FrameLoop) until the window
// closes, the game quits or the requested frames or seconds are done. In the browser Main hands the
// frames to the page's animation loop (BrowserHost) and returns.
//
// Exit status: 0 when all went well; 1 when there is no display, or a requested dump or screenshot
// could not be written; 2 for a bad option or script line.
class Runner {
public:
    static int Main(const GameInfo& game, int argc, char** argv);
    // `args` without the program name.
    static int Run(const GameInfo& game, const std::vector<std::string>& args);
};

}  // namespace runner
