/*
 * Makes a uniquely named folder for a test and deletes it with its contents when the object goes.
 */
#include "TestHelpers.h"

#include <stdlib.h>

#include <cstdlib>

namespace testing_support {

TempDir::TempDir() {
    const char* base = std::getenv("TURNERY_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string tmpl = (root / "engine-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer.
    char* made = mkdtemp(tmpl.data());
    path_ = made ? std::filesystem::path(made) : root / "engine-fallback";
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
