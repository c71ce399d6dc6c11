#pragma once

#include <string>

namespace platform {

// What the games ask of the desktop through SDL, outside the window.
class SdlSystem {
public:
    // The user's data folder for the game (created by SDL), ending in a slash; empty when there is none.
    static std::string PrefPath(const std::string& organisation, const std::string& game);
    // Hands a link to the system's handler; false when SDL could not.
    static bool OpenUrl(const std::string& url);
    // Seconds on a steady clock.
    static double Now();
    // Gives the processor back for about `seconds` (frame pacing when there is no vsync).
    static void Wait(double seconds);
};

}  // namespace platform
