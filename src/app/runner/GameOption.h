#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/runner/RunnerOptions.h"

namespace runner {

// A command-line option a game adds to the runner's own (like "--scene NAME").
struct GameOption {
    std::string name;  // with the dashes: "--scene"
    bool takesValue = false;
    std::string valueName;  // shown in --help: "NAME"
    std::string help;
    // Takes the value (empty for a switch). Returns false with a message in `error` for a bad value.
    std::function<bool(const std::string& value, RunnerOptions& options, std::string& error)> handler;

    // "--scene NAME": start in scene NAME instead of the game's first one.
    static GameOption StartScene(std::string help) {
        return {"--scene", true, "NAME", std::move(help),
                [](const std::string& value, RunnerOptions& options, std::string& error) {
                    if (value.empty()) {
                        error = "--scene needs a scene name";
                        return false;
                    }
                    options.firstScene = value;
                    return true;
                }};
    }
};

}  // namespace runner
