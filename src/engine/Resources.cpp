/*
 * Turns a folder of PNG files into a list of sprites. Paths are gathered and sorted first, then
 * decoded one by one under a side limit. The root folder and that limit are process-wide, so set
 * both before loading.
 */
#include "engine/Resources.h"

#include "engine/Debug.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root = ".";
    return root;
}

void LogError(const std::string& line) {
    Debug::LogError(line);
}

bool IsPngName(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // tolower needs a value in unsigned char range, and a plain char may be negative. With case
    // folded, "A.PNG" matches too.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png";
}

}  // namespace

namespace {
int& MaxSide() {
    static int side = Texture2D::kMaxSide;
    return side;
}
}  // namespace

// Zero or a negative side restores the default limit.
void Resources::SetMaxPictureSide(int side) {
    MaxSide() = side > 0 ? side : Texture2D::kMaxSide;
}

void Resources::SetRoot(const std::filesystem::path& root) {
    RootPath() = root;
}

const std::filesystem::path& Resources::Root() {
    return RootPath();
}

std::vector<std::shared_ptr<Sprite>> Resources::LoadAllSprites(const std::string& folder) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    const std::filesystem::path dir = RootPath() / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return sprites;

    std::vector<std::filesystem::path> files;
    // An error while stepping ends the listing without throwing, and the files found so far are
    // still loaded.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code keeps one unreadable entry from ending the loop, which stops once ec is
        // set.
        std::error_code fec;
        if (it->is_regular_file(fec) && IsPngName(it->path()))
            files.push_back(it->path());
    }
    // Byte-wise order of the file names decides the order of the list.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    for (const auto& file : files) {
        auto tex = Texture2D::LoadPNGFile(file, MaxSide());
        if (!tex) {
            LogError("Resources::LoadAll - cannot decode " + file.string() + ", skipped");
            continue;
        }
        auto sprite = Sprite::Create(std::move(tex));
        sprite->name = file.stem().string();  // "09_cat" for 09_cat.png
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

}  // namespace engine
