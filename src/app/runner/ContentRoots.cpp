#include "app/runner/ContentRoots.h"

#include <filesystem>

namespace runner {

std::vector<std::string> ContentRoots::Find() {
    namespace fs = std::filesystem;
#ifdef __EMSCRIPTEN__
    // The browser build's content is packed with the page and mounted here.
    return {"/assets"};
#endif
    std::vector<std::string> roots;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An installed game reads only the content installed beside it (PREFIX/bin/game and
    // PREFIX/share/turnery/assets), wherever the prefix was put or moved to.
    if (!ec && !exe.empty()) {
        const fs::path installed = exe.parent_path().parent_path() / "share" / "turnery" / "assets";
        std::error_code dec;
        if (fs::is_directory(installed, dec))
            return {installed.string()};
    }
    if (!ec && !exe.empty())
        roots.push_back((exe.parent_path().parent_path() / "assets").string());
    else
        roots.push_back((fs::path(TURNERY_BINARY_DIR) / "assets").string());
    roots.push_back((fs::path(TURNERY_SOURCE_DIR) / "assets").string());
    return roots;
}

}  // namespace runner
