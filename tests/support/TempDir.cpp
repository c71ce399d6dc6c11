/*
 * Ties a uniquely named folder to an object's lifetime, with binary file helpers that keep bytes
 * unchanged.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test_support {

TempDir::TempDir(const std::string& prefix) {
    // A variable set to nothing counts as unset.
    const char* base = std::getenv("TURNERY_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string pattern = (root / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so `pattern` then holds the real name.
    path_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : root / (prefix + "-fallback");
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // Errors land in `ec`, since a throwing destructor would end the test run.
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
    const std::string p = *this / name;
    // The temporary stream closes here, so the text is written out before the path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

std::string TempDir::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace test_support
