#pragma once

#include <span>
#include <string_view>

namespace platform {

// The key names the game sees (Input::GetKey and the like): the window's key names in lower case
// ("escape", "space", "a", "left shift", "ac back" for a phone's back button). Scripts may use only
// these, so a misspelt key stops the script before the run instead of pressing nothing.
class KeyNames {
public:
    static bool Known(std::string_view name);
    static std::span<const std::string_view> All();
};

}  // namespace platform
