#pragma once

#include <filesystem>
#include <string>

#include "engine/Runtime.h"

namespace testing_support {

// A fresh folder under the test run's temporary folder, removed when the fixture goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

constexpr double kFrame = 1.0 / 60.0;

// Runs `n` frames of 1/60 s.
inline void Frames(engine::Runtime& rt, int n) {
    for (int i = 0; i < n; ++i)
        rt.Frame(kFrame);
}

}  // namespace testing_support
