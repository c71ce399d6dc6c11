/*
 * Gives a test its own folder on disk for as long as one object lives: the constructor makes it,
 * the slash operator names files in it, Write fills them, and the destructor deletes everything.
 */
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace runner_testing {

// A fresh folder under the test run's temporary folder (TURNERY_TEST_TMP), removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TURNERY_TEST_TMP");
        std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        // mkdtemp replaces the six X's in place, so the string itself holds the new folder's name
        // afterwards. It creates only the last part of the path, so root must exist by now.
        std::string pattern = (root / "runner-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : root / "runner-fallback";
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports a failure without throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::string p = *this / name;
        // The temporary stream closes at the end of this statement, so the text can be read back
        // once Write returns.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace runner_testing
