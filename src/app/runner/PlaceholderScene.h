#pragma once

#include <string>

namespace runner {

// A scene with one object and no camera, so the window clears and presents; it stands in for a game's
// scenes until they are built.
class PlaceholderScene {
public:
    static void Register(const std::string& sceneName);
};

}  // namespace runner
