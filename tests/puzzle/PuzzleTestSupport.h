#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "support/LogCapture.h"
#include "support/PictureText.h"
#include "support/TempDir.h"

namespace puzzle_test {

using test_support::LogCapture;
using test_support::TempDir;

using test_support::Marks;
using test_support::Picture;
// An all-white texture.
std::shared_ptr<engine::Texture2D> White(int w, int h);

void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p);

// The session state every puzzle test starts from: a runtime, a data folder with its preferences,
// and the log captured.
class PuzzleEnv {
public:
    PuzzleEnv();
    ~PuzzleEnv();
    engine::Runtime rt;
    TempDir dir{"puzzle"};
    LogCapture log;
};

}  // namespace puzzle_test
