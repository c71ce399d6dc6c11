/*
 * Stores pictures and model files in an album folder under the user's pictures folder, giving a
 * new file a numbered name when its own is taken. Both ways of saving check names and extensions
 * first and then meet in Store, which finds the folder, picks a free name, has the contents made
 * for that name and writes the set through AtomicFile. Denied stands for any failure here, with
 * the reason in the log, not just for a missing permission.
 */
#include "platform/services/LocalGallerySaver.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/Texture2D.h"
#include "platform/services/BrowserDownload.h"

namespace platform::services {

using engine::services::GalleryPermission;
namespace fs = std::filesystem;

namespace {

// XDG_PICTURES_DIR="$HOME/Pictures" from the desktop's user-dirs.dirs, with $HOME expanded.
fs::path FromUserDirs(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path file = config && *config ? fs::path(config) : fs::path(home) / ".config";
    // A small text file; anything else there (a FIFO would block) is as good as none.
    const auto bytes = engine::AtomicFile::Read((file / "user-dirs.dirs").string(), nullptr, 64 * 1024);
    // A file that could not be read becomes empty text, so the loop ends at once and the result is
    // an empty path.
    std::istringstream in(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // The key must start the line, which passes over commented-out and indented entries.
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        // The size test keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home /home/u, $HOME/Pictures becomes /home/u/Pictures; 5 is the length of $HOME.
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // A relative or empty path is skipped and the search goes on; the first absolute one wins.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return {};
}

}  // namespace

LocalGallerySaver::LocalGallerySaver(fs::path picturesOverride) : override_(std::move(picturesOverride)) {}

// The first match wins: the override as given, the environment variable, user-dirs.dirs, then
// Pictures in the home folder. A relative XDG_PICTURES_DIR is ignored, and a missing or relative
// HOME gives an empty path, which Store reports as a failure.
fs::path LocalGallerySaver::PicturesFolder() const {
    if (!override_.empty())
        return override_;
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || *home != '/')
        return {};
    if (fs::path p = FromUserDirs(home); !p.empty())
        return p;
    return fs::path(home) / "Pictures";
}

// Keeps a name to a single path component. Any ".." is refused, so "a..b" fails as well, while
// bytes from 0x80 up pass, which lets UTF-8 names through.
bool LocalGallerySaver::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7f; });
}

namespace {

std::string LowerExtension(const std::string& fileName) {
    std::string ext = fs::path(fileName).extension().string();
    // Taking unsigned char matters: tolower is undefined for negative char values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

GalleryPermission LocalGallerySaver::DoSave(const engine::Texture2D& image, const std::string& album,
                                            const std::string& fileName) {
    using engine::Debug;
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        Debug::LogError("gallery: refused album \"" + album + "\" / file \"" + fileName +
                        "\": names must be plain names (no path separators, no \"..\")");
        return GalleryPermission::Denied;
    }
    if (LowerExtension(fileName) != ".png") {
        Debug::LogError("gallery: refused " + fileName + ": only .png pictures are stored");
        return GalleryPermission::Denied;
    }
    const std::vector<std::uint8_t> png = image.EncodeToPNG();
    if (png.empty()) {
        Debug::LogError("gallery: the picture could not be encoded as PNG");
        return GalleryPermission::Denied;
    }
    // bowl.png is split into bowl and .png so that Store can put a number between them. The maker
    // ignores the name it is given, as the PNG bytes do not depend on it.
    const fs::path name(fileName);
    return Store(
        album, name.stem().string(), {name.extension().string()},
        [&png](const std::string&) { return std::vector<std::vector<std::uint8_t>>{png}; }, nullptr);
}

GalleryPermission LocalGallerySaver::DoSaveFiles(const std::string& album, const std::string& stem,
                                                 const std::vector<std::string>& extensions,
                                                 const MakeFiles& make, std::string* storedStem) {
    using engine::Debug;
    // The whole set is checked before Store runs, so one bad extension leaves nothing written.
    for (const std::string& ext : extensions) {
        const std::string fileName = stem + ext;
        if (!IsPlainName(album) || !IsPlainName(fileName)) {
            Debug::LogError("gallery: refused album \"" + album + "\" / file \"" + fileName +
                            "\": names must be plain names (no path separators, no \"..\")");
            return GalleryPermission::Denied;
        }
        const std::string lower = LowerExtension(fileName);
        if (lower != ".stl" && lower != ".obj" && lower != ".mtl") {
            Debug::LogError("gallery: refused " + fileName + ": only .stl, .obj and .mtl models are stored");
            return GalleryPermission::Denied;
        }
    }
    return Store(album, stem, extensions, make, storedStem);
}

GalleryPermission LocalGallerySaver::Store(const std::string& album, const std::string& stem,
                                           const std::vector<std::string>& extensions, const MakeFiles& make,
                                           std::string* storedStem) {
    using engine::AtomicFile;
    using engine::Debug;
    const fs::path pictures = PicturesFolder();
    if (pictures.empty()) {
        Debug::LogError("gallery: no pictures folder (HOME is not set)");
        return GalleryPermission::Denied;
    }
    const fs::path folder = pictures / album;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Debug::LogError("gallery: cannot make the album folder " + folder.string() + ": " +
                        (ec ? ec.message() : std::string("not a folder")));
        return GalleryPermission::Denied;
    }
    const std::string names = stem + (extensions.size() == 1 ? extensions.front() : ".*");
    // Tries bowl, then bowl (2), bowl (3) and so on up to 9999. A number is passed over if any
    // extension is taken, so the files of a set share one stem.
    for (int n = 1; n < 10000; ++n) {
        const std::string leaf = n == 1 ? stem : stem + " (" + std::to_string(n) + ")";
        auto taken = [&](const std::string& ext) {
            std::error_code fec;
            // symlink_status does not follow links, so a dangling link counts as taken; so does a
            // path that cannot be examined.
            return fs::symlink_status(folder / (leaf + ext), fec).type() != fs::file_type::not_found;
        };
        if (std::any_of(extensions.begin(), extensions.end(), taken))
            continue;
        // Made afresh for each name tried, since the contents may depend on it and the previous
        // ones were moved into parts.
        std::vector<std::vector<std::uint8_t>> contents = make(leaf);
        std::vector<AtomicFile::Part> parts;
        for (std::size_t i = 0; i < extensions.size() && i < contents.size(); ++i)
            parts.push_back({(folder / (leaf + extensions[i])).string(), std::move(contents[i])});
        std::string error;
        const AtomicFile::NewResult r = AtomicFile::WriteAllNew(parts, &error);
        if (r == AtomicFile::NewResult::Exists)
            continue;  // another writer took the name in between
        if (r == AtomicFile::NewResult::Failed) {
            Debug::LogError("gallery: " + error + " (nothing of " + names + " was stored)");
            return GalleryPermission::Denied;
        }
        // Reached once the set is written, so lastSaved_ and storedStem keep their old values on
        // failure. lastSaved_ takes the file with the first extension.
        lastSaved_ = parts.front().path;
        if (storedStem)
            *storedStem = leaf;
        for (const AtomicFile::Part& p : parts) {
            Debug::Log("gallery: saved " + p.path);
            BrowserDownload::Offer(p.path);
        }
        return GalleryPermission::Granted;
    }
    Debug::LogError("gallery: too many files named " + names + " in " + folder.string());
    return GalleryPermission::Denied;
}

}  // namespace platform::services
