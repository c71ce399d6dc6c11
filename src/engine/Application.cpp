#include "engine/Application.h"

#include <filesystem>

#include "engine/Debug.h"

namespace engine {

void Application::OpenURL(const std::string& url) {
    if (!opener_) {
        Debug::Log("OpenURL: no link handler on this platform: " + url);
        return;
    }
    if (!opener_(url))
        Debug::LogError("OpenURL: the system could not open " + url);
}

std::string Application::ContentPath(const std::string& relative) {
    std::error_code ec;
    for (const std::string& root : contentRoots_) {
        std::filesystem::path p = std::filesystem::path(root) / relative;
        if (std::filesystem::exists(p, ec))
            return p.string();
    }
    return {};
}

}  // namespace engine
