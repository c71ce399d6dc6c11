#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The information and error logs: stderr, plus a log file once the data folder is known.
class Debug {
public:
    enum class Level { Debug, Info, Warning, Error };

    static void Log(std::string_view message) { Write(Level::Info, message); }
    static void LogWarning(std::string_view message) { Write(Level::Warning, message); }
    static void LogError(std::string_view message) { Write(Level::Error, message); }
    static void LogDebug(std::string_view message) { Write(Level::Debug, message); }
    static void Write(Level level, std::string_view message);

    // Appends every line to `path` as well (empty path: stop); a log past 1 MiB is first moved to
    // "<path>.old", so the file never grows without end. A link, a FIFO or a device at `path` is
    // refused with one line on stderr and the log goes on without a file.
    static void SetLogFile(const std::string& path);
    // Lines below this level are neither printed to stderr nor written to the log file (they still
    // reach the sink). Default: Info.
    static void SetConsoleLevel(Level level);
    // Every line also goes to `sink` (tests capture the log this way). Returns the previous sink.
    using Sink = std::function<void(Level, std::string_view)>;
    static Sink SetSink(Sink sink);
};

}  // namespace engine
