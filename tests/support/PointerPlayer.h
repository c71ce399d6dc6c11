#pragma once

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test_support {

// Presses the real window of a game executable with the X pointer (xdotool), so the presses go through
// the X server and SDL's own event translation the way a player's mouse does: a flipped or mis-scaled
// coordinate shows here and not in a scripted run, whose events are fed below SDL.
//
// A flow is a list of presses on interface elements named by path, as the scene dump prints them.
// Where each element is comes from a headless run of the same size that has made the presses before
// it (by script), so the window is pressed where the game lays the element out. The windowed run
// uses the fixed step and ends right after the last press (a quit key sent after it); the state it
// ends in is kept beside that of a headless run making the same presses at the same pixels by script,
// so a test can check the effect and that both paths agree. The window's first and last frames are
// saved as pictures.
//
// Each flow gets an X server of its own (Xvfb), so no other test's window can cover the one being
// pressed. Needs Xvfb and xdotool; Available() says why not.
class PointerPlayer {
public:
    struct Press {
        std::string path;            // "Canvas/Footer/Next"
        float fx = 0.5f, fy = 0.5f;  // where in the element's window rectangle, from its top-left
        bool release = true;         // false: the button is still held when the flow ends
        int button = 1;              // X's button: 1 left, 2 middle, 3 right
        // Instead of an element: a window pixel (top-left origin), for presses on the game's world.
        std::vector<int> point = {};
        // Seconds of game time held still after the press, then window pixels the pointer is dragged
        // through (a tenth of a second apart) before the release.
        double hold = 0.0;
        std::vector<std::vector<int>> moves = {};
        // Or points of the element's own rectangle (fractions, like fx and fy) to drag through, turned
        // into window pixels once the element is placed (strokes across the lathe's wood).
        std::vector<std::array<float, 2>> drag = {};
        // Game seconds to let pass after the press before the next one (a scene load).
        double wait = 0.0;
    };
    struct Flow {
        std::string name;  // names the flow's folder
        std::string exe;
        std::string args;  // the game's own options, shell words ("--scene demo")
        int width = 540;
        int height = 960;
        std::vector<Press> presses;
    };
    struct Result {
        std::string error;                            // empty when the flow ran to its end
        nlohmann::json windowDump;                    // the windowed run's state after the last press
        nlohmann::json scriptDump;                    // the headless run's state after the same presses
        std::vector<std::vector<int>> points;         // the window pixel (top-left origin) of each press
        std::filesystem::path firstFrame, lastFrame;  // pictures of the window
    };

    static bool Available(std::string& why);
    // Plays `flow` with its files in `folder` (made if missing). `env` goes in front of every run of
    // the game (shell assignments, like "MESA_SHADER_CACHE_DIR=/tmp/x").
    static Result Play(const Flow& flow, const std::filesystem::path& folder, const std::string& env = "");

    // The key that ends the windowed run (one the games do not use): the game's name and X's.
    static constexpr const char* kQuitKey = "f12";
    static constexpr const char* kQuitKeysym = "F12";
};

}  // namespace test_support
