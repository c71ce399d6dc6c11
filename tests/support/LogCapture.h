#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Debug.h"

namespace test_support {

// Every log line written while it lives (instead of the console and the log file); the sink that was
// there before is put back when it goes. Lines below `lowest` are not kept.
class LogCapture {
public:
    struct Line {
        engine::Debug::Level level;
        std::string text;
    };
    explicit LogCapture(engine::Debug::Level lowest = engine::Debug::Level::Debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    void Clear() { lines_.clear(); }

    // The texts of every line, or of the lines of one level, in the order written.
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(engine::Debug::Level level) const;
    std::vector<std::string> Errors() const { return Texts(engine::Debug::Level::Error); }
    std::vector<std::string> Infos() const { return Texts(engine::Debug::Level::Info); }
    // Error lines that start with `prefix`.
    std::vector<std::string> ErrorsStartingWith(const std::string& prefix) const;
    int Count(engine::Debug::Level level) const;
    // Whether any line holds `part`.
    bool Contains(const std::string& part) const;

private:
    std::vector<Line> lines_;
    engine::Debug::Sink previous_;
};

}  // namespace test_support
