#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/Application.h"

namespace engine {

namespace {

constexpr const char* kTempSuffix = ".tmp";
constexpr std::size_t kTempRandom = 6;
constexpr const char kTempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::function<bool(AtomicFile::Stage)>& Hook() {
    static std::function<bool(AtomicFile::Stage)> h;
    return h;
}
bool Fault(AtomicFile::Stage s) {
    return Hook() && Hook()(s);
}
void SetError(std::string* error, const std::string& what) {
    if (error)
        *error = what;
}
std::string Why(int err) {
    return std::strerror(err);
}

// What an existing path is, in words, when it is not a regular file; empty for a regular file or none.
std::string NotARegularFile(const struct stat& st) {
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISFIFO(st.st_mode))
        return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "a device";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "not a regular file";
}

// A fresh temporary next to `path`, created exclusively and never through a link; -1 with `error` set.
int CreateTemporary(const std::string& path, std::string& tmp, std::string* error) {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    std::mt19937_64 rng((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                        (static_cast<std::uint64_t>(::getpid()) << 16) ^ counter.fetch_add(1));
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kTempAlphabet - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path + ".";
        for (std::size_t i = 0; i < kTempRandom; ++i)
            name += kTempAlphabet[pick(rng)];
        name += kTempSuffix;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            tmp = name;
            return fd;
        }
        if (errno != EEXIST) {
            SetError(error, "cannot create a temporary file for " + path + ": " + Why(errno));
            return -1;
        }
    }
    SetError(error, "cannot create a temporary file for " + path + ": every name tried is taken");
    return -1;
}

// Closes and removes a temporary after a failure, keeping the first error's words.
bool Fail(int fd, const std::string& tmp, std::string* error, const std::string& what) {
    if (fd >= 0)
        ::close(fd);
    ::unlink(tmp.c_str());
    SetError(error, what);
    return false;
}

}  // namespace

void AtomicFile::SetFaultHook(std::function<bool(Stage)> hook) {
    Hook() = std::move(hook);
}

bool AtomicFile::Write(const std::string& path, const std::string& text, std::string* error) {
    return Write(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

bool AtomicFile::Write(const std::string& path, const std::vector<std::uint8_t>& data, std::string* error) {
    // Renaming over a FIFO or a device would put a regular file where the system expects its node.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        const std::string what = NotARegularFile(st);
        if (!what.empty()) {
            SetError(error, "refused to replace " + path + ": it is " + what);
            return false;
        }
    }
    if (Fault(Stage::Open)) {
        SetError(error, "cannot create a temporary file for " + path + ": simulated failure");
        return false;
    }
    std::string tmp;
    int fd = CreateTemporary(path, tmp, error);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < data.size()) {
        if (Fault(Stage::Write)) {
            ::close(fd);  // as a crash would: the temporary stays
            SetError(error, "cannot write " + tmp + ": simulated failure");
            return false;
        }
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail(fd, tmp, error,
                        "cannot write " + tmp + ": " + (n < 0 ? Why(errno) : "no space written"));
        done += static_cast<std::size_t>(n);
    }
    if (Fault(Stage::Sync)) {
        ::close(fd);
        SetError(error, "cannot flush " + tmp + ": simulated failure");
        return false;
    }
    if (::fsync(fd) != 0)
        return Fail(fd, tmp, error, "cannot flush " + tmp + ": " + Why(errno));
    if (::close(fd) != 0)
        return Fail(-1, tmp, error, "cannot close " + tmp + ": " + Why(errno));
    if (Fault(Stage::Rename)) {
        SetError(error, "cannot rename " + tmp + " to " + path + ": simulated failure");
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        return Fail(-1, tmp, error, "cannot rename " + tmp + " to " + path + ": " + Why(errno));
    // Make the rename itself durable.
    // (Built as a path, not by assigning "." to a string: GCC 12 at -O3 warns falsely about that.)
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string dir = parent.empty() ? std::string(".") : parent.string();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    Application::NotifyDataWritten();
    return true;
}

std::optional<std::vector<std::uint8_t>> AtomicFile::Read(const std::string& path, std::string* error,
                                                          std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        SetError(error, "cannot open " + path + ": " + Why(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const std::string why = Why(errno);
        ::close(fd);
        SetError(error, "cannot read " + path + ": " + why);
        return std::nullopt;
    }
    const std::string what = NotARegularFile(st);
    if (!what.empty()) {
        ::close(fd);
        SetError(error, "refused to read " + path + ": it is " + what);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        SetError(error, "refused to read " + path + ": " + std::to_string(st.st_size) +
                            " bytes, more than the " + std::to_string(maxBytes) + " such a file can hold");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (true) {
        if (done == bytes.size()) {
            // The file may have grown since fstat: read on, but never past the cap.
            if (bytes.size() > maxBytes)
                break;
            bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const std::string why = Why(errno);
            ::close(fd);
            SetError(error, "cannot read " + path + ": " + why);
            return std::nullopt;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        SetError(error, "refused to read " + path + ": more than the " + std::to_string(maxBytes) +
                            " bytes such a file can hold");
        return std::nullopt;
    }
    bytes.resize(done);
    return bytes;
}

bool AtomicFile::IsTemporaryFor(const std::string& path, const std::string& file) {
    const std::string base = std::filesystem::path(path).filename().string();
    const std::string name = std::filesystem::path(file).filename().string();
    const std::size_t suffix = std::strlen(kTempSuffix);
    if (name.size() != base.size() + 1 + kTempRandom + suffix || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.' || name.compare(name.size() - suffix, suffix, kTempSuffix) != 0)
        return false;
    for (std::size_t i = base.size() + 1; i < base.size() + 1 + kTempRandom; ++i)
        if (std::strchr(kTempAlphabet, name[i]) == nullptr || name[i] == '\0')
            return false;
    return true;
}

void AtomicFile::RemoveTemporariesFor(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty())
        parent = fs::path(".");
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (it->is_regular_file(fec) && IsTemporaryFor(path, it->path().string()))
            fs::remove(it->path(), fec);
    }
}

void AtomicFile::RemoveTemporariesIn(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t tail = 1 + kTempRandom + std::strlen(kTempSuffix);
        std::error_code fec;
        if (name.size() <= tail || !it->is_regular_file(fec))
            continue;
        const std::string target = name.substr(0, name.size() - tail);
        if (IsTemporaryFor(target, name))
            doomed.push_back(it->path());
    }
    for (const fs::path& p : doomed) {
        std::error_code fec;
        fs::remove(p, fec);
    }
}

}  // namespace engine
