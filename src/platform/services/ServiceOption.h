#pragma once

#include <functional>
#include <string>

namespace platform::services {

// A command-line option of the local services, for the runner's option table.
struct ServiceOption {
    std::string name;  // with the dashes: "--no-ads"
    bool takesValue = false;
    std::string valueName;  // for --help: "DIR"
    std::string help;
    // Takes the value (empty for a switch); false with a message in `error` for a bad value.
    std::function<bool(const std::string& value, std::string& error)> apply;
};

}  // namespace platform::services
