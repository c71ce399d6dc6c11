#pragma once

#include <functional>
#include <string>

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
};

}  // namespace runner
