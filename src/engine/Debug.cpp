/*
 * Sends each log line to stderr, an optional log file and an optional sink, with all three
 * settings held in one function-local static that exists from its first use. The level threshold
 * gates stderr and the file together, while the sink receives lines of every level.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace engine {

namespace {
struct LogState {
    std::unique_ptr<std::ofstream> file;
    Debug::Level consoleLevel = Debug::Level::Info;
    Debug::Sink sink;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(Debug::Level l) {
    switch (l) {
        case Debug::Level::Debug:
            return "[debug] ";
        case Debug::Level::Info:
            return "";
        case Debug::Level::Warning:
            return "[warning] ";
        case Debug::Level::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Debug::Write(Level level, std::string_view message) {
    LogState& s = State();
    if (level >= s.consoleLevel) {
        std::cerr << Prefix(level) << message << '\n';
    }
    if (s.file && *s.file && level >= s.consoleLevel) {
        *s.file << Prefix(level) << message << '\n';
        // Flushed line by line, so what was logged last is already handed to the system if the
        // process dies.
        s.file->flush();
    }
    if (s.sink)
        s.sink(level, message);
}

void Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    // The old stream closes first, so a log at the same path can be renamed and reopened.
    s.file.reset();
    if (!path.empty()) {
        // Keep the log from growing without end: past 1 MiB the old one is kept once as "<path>.old".
        std::error_code ec;
        // Size is checked only here, not in Write: 1,048,577 bytes moves the log, 1,048,576 does
        // not.
        if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > (1u << 20))
            std::filesystem::rename(path, path + ".old", ec);
        auto f = std::make_unique<std::ofstream>(path, std::ios::app);
        if (*f)
            s.file = std::move(f);
    }
}

void Debug::SetConsoleLevel(Level level) {
    State().consoleLevel = level;
}

Debug::Sink Debug::SetSink(Sink sink) {
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

}  // namespace engine
