/*
 * Stores pictures and model files as new files in an album folder. DoSave and DoSaveFile check the
 * names and the extension before anything on disk is touched, then both hand plain bytes to Store.
 * Store gets the base folder from PicturesFolder, makes the album and tries numbered names until
 * WriteNew creates one. The last saved path changes only after a complete write, so a refused or
 * failed save leaves it alone.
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

namespace platform::services {

using engine::services::GalleryPermission;
namespace fs = std::filesystem;

namespace {

// XDG_PICTURES_DIR="$HOME/Pictures" from the desktop's user-dirs.dirs, with $HOME expanded.
fs::path FromUserDirs(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An XDG_CONFIG_HOME that is set but empty counts as unset.
    fs::path file = config && *config ? fs::path(config) : fs::path(home) / ".config";
    // A small text file; anything else there (a FIFO would block) is as good as none.
    const auto bytes = engine::AtomicFile::Read((file / "user-dirs.dirs").string(), nullptr, 64 * 1024);
    std::istringstream in(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // The key must stand at the very start of the line, so commented-out entries do not match.
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home /home/u, the line XDG_PICTURES_DIR="$HOME/Bilder" loses its quotes above and
        // becomes /home/u/Bilder here; 5 is the length of "$HOME".
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // A relative or empty value is passed over and the search goes on with the next line.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return {};
}

// Creates `path` and writes all bytes, or returns false with the errno value in `error`. Store
// depends on EEXIST coming through unchanged, as that is its sign to try the next number.
bool WriteNew(const fs::path& path, const std::vector<std::uint8_t>& bytes, int& error) {
    // O_EXCL makes the existence test and the creation one step, so a file that another process
    // creates at the same moment is not overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return false;
    }
    std::size_t done = 0;
    // write() may take fewer bytes than asked, so `done` moves on by what was really written.
    // Empty input skips the loop and leaves an empty file.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO stands in for it; going on instead could loop
            // forever.
            error = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(path.c_str());  // never leave half a picture behind
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = errno;
        ::unlink(path.c_str());
        return false;
    }
    // Reached only once fsync and close have both succeeded, so a disk error that write() did not
    // report has had its chance to show.
    return true;
}

}  // namespace

LocalGallerySaver::LocalGallerySaver(fs::path picturesOverride) : override_(std::move(picturesOverride)) {}

// Works the folder out anew on each call, first match wins. The override is taken as given, even
// when relative, while the environment's paths must be absolute.
fs::path LocalGallerySaver::PicturesFolder() const {
    if (!override_.empty())
        return override_;
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    // A relative HOME would be resolved against the working directory, so it is treated like a
    // missing one.
    if (!home || *home != '/')
        return {};
    if (fs::path p = FromUserDirs(home); !p.empty())
        return p;
    return fs::path(home) / "Pictures";
}

bool LocalGallerySaver::IsPlainName(const std::string& name) {
    // "." would put files straight into the parent folder. Two dots are refused anywhere in the
    // name, so "a..png" fails too, while a single leading dot passes.
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return false;
    // Taking the bytes as unsigned lets UTF-8 names through; as negative chars their bytes would
    // compare below 0x20.
    return std::none_of(name.begin(), name.end(),
                        [](unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7f; });
}

namespace {

// The lower-case copy serves only for comparing, so "A.PNG" is accepted and stored under that
// spelling. A name that is just ".png" has no extension for std::filesystem and gives an empty
// string.
std::string LowerExtension(const std::string& fileName) {
    std::string ext = fs::path(fileName).extension().string();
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
    return Store(png, album, fileName, nullptr);
}

GalleryPermission LocalGallerySaver::DoSaveFile(const std::vector<std::uint8_t>& bytes,
                                                const std::string& album, const std::string& fileName,
                                                std::string* storedName) {
    using engine::Debug;
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        Debug::LogError("gallery: refused album \"" + album + "\" / file \"" + fileName +
                        "\": names must be plain names (no path separators, no \"..\")");
        return GalleryPermission::Denied;
    }
    const std::string ext = LowerExtension(fileName);
    if (ext != ".stl" && ext != ".obj" && ext != ".mtl") {
        Debug::LogError("gallery: refused " + fileName + ": only .stl, .obj and .mtl models are stored");
        return GalleryPermission::Denied;
    }
    return Store(bytes, album, fileName, storedName);
}

// Expects names that passed IsPlainName: an absolute album would replace the pictures folder in
// the `/` join below, and ".." would climb out of it.
GalleryPermission LocalGallerySaver::Store(const std::vector<std::uint8_t>& bytes, const std::string& album,
                                           const std::string& fileName, std::string* storedName) {
    using engine::Debug;
    fs::path name(fileName);
    const fs::path pictures = PicturesFolder();
    if (pictures.empty()) {
        Debug::LogError("gallery: no pictures folder (HOME is not set)");
        return GalleryPermission::Denied;
    }
    const fs::path folder = pictures / album;
    std::error_code ec;
    // A folder that already exists is no error here. The error_code overloads keep failures from
    // throwing, so they end as a logged Denied.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Debug::LogError("gallery: cannot make the album folder " + folder.string() + ": " +
                        (ec ? ec.message() : std::string("not a folder")));
        return GalleryPermission::Denied;
    }
    const std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    for (int n = 1; n < 10000; ++n) {
        // For "part.stl" the tries are "part.stl", "part (2).stl", "part (3).stl" and so on up to
        // 9999. Only the last extension is split off, so "a.b.png" becomes "a.b (2).png".
        const std::string leaf = n == 1 ? fileName : stem + " (" + std::to_string(n) + ")" + extension;
        const fs::path target = folder / leaf;
        int error = 0;
        if (WriteNew(target, bytes, error)) {
            // `storedName` gets the bare file name, which differs from the requested one when a
            // number was added.
            lastSaved_ = target;
            if (storedName)
                *storedName = leaf;
            Debug::Log("gallery: saved " + target.string());
            return GalleryPermission::Granted;
        }
        // Only a taken name is worth another number; a full disk or missing rights would fail for
        // the next one as well.
        if (error != EEXIST) {
            Debug::LogError("gallery: cannot write " + target.string() + ": " + std::strerror(error));
            return GalleryPermission::Denied;
        }
    }
    Debug::LogError("gallery: too many files named " + fileName + " in " + folder.string());
    return GalleryPermission::Denied;
}

}  // namespace platform::services
