#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"

namespace puzzle_test {

// A fresh folder under $TURNERY_TEST_TMP (or the system's temporary folder), removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Every log line written while it lives.
class LogCapture {
public:
    struct Line {
        engine::Debug::Level level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    // Error lines that start with `prefix`.
    std::vector<std::string> ErrorsStartingWith(const std::string& prefix) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    engine::Debug::Sink previous_;
};

// A picture from text, top row first: '#' opaque black, '.' opaque white, 'n' near-black
// (1, 1, 1, 255), 't' black with alpha 254, 'g' grey.
std::shared_ptr<engine::Texture2D> Picture(const std::vector<std::string>& topRowFirst);
// The same text read back from a texture ('#' for opaque black, '.' for anything else).
std::vector<std::string> Marks(const engine::Texture2D& tex);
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
    TempDir dir;
    LogCapture log;
};

}  // namespace puzzle_test
