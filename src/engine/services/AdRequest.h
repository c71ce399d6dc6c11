#pragma once

#include <string>
#include <vector>

namespace engine::services {

// What the mobile ads SDK is asked for when an advertisement loads. The default request carries no
// options.
struct AdRequest {
    std::vector<std::string> keywords;

    static AdRequest Default() { return {}; }
};

}  // namespace engine::services
