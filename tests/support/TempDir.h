#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// A fresh folder `<prefix>-XXXXXX` under the test run's temporary folder ($TURNERY_TEST_TMP, else the
// system's), removed with everything in it when the fixture goes (read-only for the owner or not).
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "turnery");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // The path of `name` inside the folder.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Writes `text` to `name` inside the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;

    // The whole content of a file, "" when it cannot be read.
    static std::string ReadText(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
};

}  // namespace test_support
