#pragma once

#include <optional>
#include <string>
#include <vector>

namespace runner {

// What the command line asked for.
struct RunnerOptions {
    struct TimedFile {
        double time = 0.0;  // seconds since the start
        std::string path;
    };

    bool headless = false;
    bool fixedStep = false;  // windowed runs: 1/60 s per frame instead of the real clock
    std::string script;      // input script file
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string dataDir;  // empty: the user's data folder for the game
    std::vector<TimedFile> dumps;
    std::string finalDump;  // written after the last frame
    std::vector<TimedFile> screenshots;
    std::string finalScreenshot;  // the last frame drawn, saved when the run ends
    std::string quitKey;          // a key that ends the run after the frame it was pressed in
    bool printFrames = false;     // "frame N" on standard output after every frame
    int width = 540;
    int height = 960;
    std::string firstScene;  // empty: the game's own first scene
};

}  // namespace runner
