#pragma once

#include <string>
#include <vector>

namespace runner {

// Where the games find their content. Installed (PREFIX/bin/game beside PREFIX/share/turnery/assets):
// that folder alone. In the build tree: the build folder's generated assets (the executables live in
// <build>/bin) first, then the source tree's assets.
class ContentRoots {
public:
    static std::vector<std::string> Find();
};

}  // namespace runner
