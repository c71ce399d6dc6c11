#include "engine/Application.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"

namespace engine {

namespace {

// Links the games hand to the system: web pages and the stores' own schemes. Anything else (files,
// scripts, other programs' schemes) never leaves the game.
bool IsOpenableLink(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f)
            return false;
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view rest = std::string_view(url).substr(colon + 1);
    if (scheme == "http" || scheme == "https")
        return rest.size() > 2 && rest.substr(0, 2) == "//";
    constexpr std::array<std::string_view, 3> stores{"market", "amzn", "itms-apps"};
    return std::find(stores.begin(), stores.end(), scheme) != stores.end() && !rest.empty();
}

}  // namespace

void Application::OpenURL(const std::string& url) {
    if (!IsOpenableLink(url)) {
        std::string shown = url;  // control characters would break the log line
        std::replace_if(
            shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
        Debug::LogError("OpenURL: refused a link that is not a web or store link: " + shown);
        return;
    }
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

std::optional<std::string> Application::ReadContent(const std::string& relative, std::string* path,
                                                    std::string* error) {
    const std::string found = ContentPath(relative);
    if (path)
        *path = found;
    if (found.empty())
        return std::nullopt;
    // Content files are small lists and layouts: a FIFO, a device or a huge file is refused unread.
    auto bytes = AtomicFile::Read(found, error, kMaxContentBytes);
    if (!bytes)
        return std::nullopt;  // the caller says which file it could not read
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
