#include "engine/Debug.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace engine {

namespace {
struct LogState {
    int file = -1;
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
    if (s.file >= 0 && level >= s.consoleLevel) {
        // One write per line: with O_APPEND a line is never torn, and nothing waits in a buffer.
        std::string line = Prefix(level);
        line.append(message);
        line += '\n';
        std::size_t done = 0;
        while (done < line.size()) {
            ssize_t n = ::write(s.file, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;  // a full disk loses log lines, never the game
            done += static_cast<std::size_t>(n);
        }
    }
    if (s.sink)
        s.sink(level, message);
}

void Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    if (s.file >= 0)
        ::close(s.file);
    s.file = -1;
    if (path.empty())
        return;
    // Keep the log from growing without end: past 1 MiB the old one is kept once as "<path>.old". Only
    // our own regular file is rotated (lstat: a link there is not ours, and rename moves a link itself).
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > (1 << 20))
        std::rename(path.c_str(), (path + ".old").c_str());
    // Never through a link (another file would be appended to), never a FIFO or a device.
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    std::string refused;
    if (fd < 0) {
        refused = errno == ELOOP ? "it is a link" : std::strerror(errno);
    } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        refused = "it is not a regular file";
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        std::cerr << "[warning] no log file: cannot write " << path << ": " << refused << '\n';
        return;
    }
    s.file = fd;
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
