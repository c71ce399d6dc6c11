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

// Our temporaries start with a prefix of our own, so that cleaning a folder never takes another
// program's "*.tmp": ".turnery-<name>.<6 characters>.tmp".
constexpr const char* kTempPrefix = ".turnery-";
// A temporary is the target's name, a dot, six characters of the alphabet and this suffix, such as
// "save.json.aB3xZ9.tmp". CreateTemporary and IsTemporaryFor both rely on this form, so leftovers
// in an older form would no longer be recognised after a change.
constexpr const char* kTempSuffix = ".tmp";
constexpr std::size_t kTempRandom = 6;
constexpr const char kTempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A function-local static is built on first use, so the hook is ready even when called during
// static initialisation.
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

// "<folder>/.turnery-<name>.": the start of every temporary for `path`.
std::string TemporaryStem(const std::string& path) {
    const std::filesystem::path p(path);
    return (p.parent_path() / (kTempPrefix + p.filename().string() + ".")).string();
}

// A fresh temporary next to `path`, created exclusively and never through a link; -1 with `error` set.
int CreateTemporary(const std::string& path, std::string& tmp, std::string* error) {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    std::mt19937_64 rng((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                        (static_cast<std::uint64_t>(::getpid()) << 16) ^ counter.fetch_add(1));
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kTempAlphabet - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryStem(path);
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
    // Callers pass -1 once close has been called, because the number may by then belong to another
    // file. They also build `what` beforehand, as close and unlink can change errno.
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

namespace {

// Why `path` cannot be replaced (a folder, a FIFO, a device: renaming over it would put a regular file
// where the system expects its node); empty when it is a regular file or absent.
std::string CannotReplace(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    const std::string what = NotARegularFile(st);
    return what.empty() ? what : "refused to replace " + path + ": it is " + what;
}

// Writes `data` to a fresh temporary for `path` and flushes it to disk; the temporary's name, or empty
// with `error` set and no temporary left; `crashed` when the fault hook played a crash (which leaves
// temporaries behind, as a real one would).
std::string StageTemporary(const std::string& path, const std::vector<std::uint8_t>& data, std::string* error,
                           bool& crashed) {
    crashed = true;
    if (Fault(AtomicFile::Stage::Open)) {
        SetError(error, "cannot create a temporary file for " + path + ": simulated failure");
        return {};
    }
    crashed = false;
    std::string tmp;
    int fd = CreateTemporary(path, tmp, error);
    if (fd < 0)
        return {};
    crashed = true;
    std::size_t done = 0;
    while (done < data.size()) {
        if (Fault(AtomicFile::Stage::Write)) {
            ::close(fd);  // as a crash would: the temporary stays
            SetError(error, "cannot write " + tmp + ": simulated failure");
            return {};
        }
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            crashed = false;
            Fail(fd, tmp, error, "cannot write " + tmp + ": " + (n < 0 ? Why(errno) : "no space written"));
            return {};
        }
        done += static_cast<std::size_t>(n);
    }
    if (Fault(AtomicFile::Stage::Sync)) {
        ::close(fd);
        SetError(error, "cannot flush " + tmp + ": simulated failure");
        return {};
    }
    crashed = false;
    if (::fsync(fd) != 0) {
        Fail(fd, tmp, error, "cannot flush " + tmp + ": " + Why(errno));
        return {};
    }
    if (::close(fd) != 0) {
        Fail(-1, tmp, error, "cannot close " + tmp + ": " + Why(errno));
        return {};
    }
    return tmp;
}

// Makes the renames in the folder of `path` durable.
void SyncFolderOf(const std::string& path) {
    // (Built as a path, not by assigning "." to a string: GCC 12 at -O3 warns falsely about that.)
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string dir = parent.empty() ? std::string(".") : parent.string();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Gives the flushed temporary `tmp` the name `path` without ever replacing a file there: a hard link
// (refused with EEXIST when the name is taken), then the temporary's name is dropped. 0 or errno.
int PlaceNew(const std::string& tmp, const std::string& path) {
    if (::link(tmp.c_str(), path.c_str()) == 0) {
        ::unlink(tmp.c_str());
        return 0;
    }
    const int err = errno;
    if (err != EPERM && err != ENOSYS && err != EOPNOTSUPP && err != EXDEV && err != EMLINK)
        return err;
    // A file system without hard links (FAT; the browser's, which answers EMLINK): a rename where no
    // file is, which only a writer racing us between the look and the rename could spoil.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0)
        return EEXIST;
    return std::rename(tmp.c_str(), path.c_str()) == 0 ? 0 : errno;
}

void RemoveAll(const std::vector<std::string>& files) {
    for (const std::string& f : files)
        if (!f.empty())
            ::unlink(f.c_str());
}

}  // namespace

bool AtomicFile::Write(const std::string& path, const std::vector<std::uint8_t>& data, std::string* error) {
    return WriteAll({{path, data}}, error);
}

namespace {

// Every part written to its temporary and flushed, ready to be named; nullopt (temporaries removed,
// unless the fault hook played a crash) when one cannot be.
std::optional<std::vector<std::string>> StageAll(const std::vector<AtomicFile::Part>& parts,
                                                 std::string* error) {
    std::vector<std::string> temporaries;
    for (const AtomicFile::Part& p : parts) {
        bool crashed = false;
        std::string tmp = StageTemporary(p.path, p.data, error, crashed);
        if (tmp.empty()) {
            if (!crashed)
                RemoveAll(temporaries);
            return std::nullopt;
        }
        temporaries.push_back(std::move(tmp));
    }
    if (!parts.empty() && Fault(AtomicFile::Stage::Rename)) {
        SetError(error, "cannot rename " + temporaries.front() + " to " + parts.front().path +
                            ": simulated failure");
        return std::nullopt;
    }
    return temporaries;
}

// The names given: made durable, and told to whoever keeps the data folder.
void Placed(const std::vector<AtomicFile::Part>& parts) {
    for (const AtomicFile::Part& p : parts)
        SyncFolderOf(p.path);
    Application::NotifyDataWritten();
}

}  // namespace

bool AtomicFile::WriteAll(const std::vector<Part>& parts, std::string* error) {
    for (const Part& p : parts)
        if (std::string why = CannotReplace(p.path); !why.empty()) {
            SetError(error, why);
            return false;
        }
    const std::optional<std::vector<std::string>> temporaries = StageAll(parts, error);
    if (!temporaries)
        return false;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (std::rename((*temporaries)[i].c_str(), parts[i].path.c_str()) != 0) {
            SetError(error,
                     "cannot rename " + (*temporaries)[i] + " to " + parts[i].path + ": " + Why(errno));
            RemoveAll({temporaries->begin() + static_cast<std::ptrdiff_t>(i), temporaries->end()});
            return false;
        }
    Placed(parts);
    return true;
}

AtomicFile::NewResult AtomicFile::WriteAllNew(const std::vector<Part>& parts, std::string* error) {
    const std::optional<std::vector<std::string>> temporaries = StageAll(parts, error);
    if (!temporaries)
        return NewResult::Failed;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (int err = PlaceNew((*temporaries)[i], parts[i].path); err != 0) {
            // All or none: the ones already in place go again.
            for (std::size_t j = 0; j < i; ++j)
                ::unlink(parts[j].path.c_str());
            RemoveAll({temporaries->begin() + static_cast<std::ptrdiff_t>(i), temporaries->end()});
            SetError(error, "cannot write " + parts[i].path + ": " + Why(err));
            return err == EEXIST ? NewResult::Exists : NewResult::Failed;
        }
    Placed(parts);
    return NewResult::Written;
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
    // Asks the open descriptor rather than the path, so the checks below apply to the very file
    // that is read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        // The reason is saved first because close may overwrite errno.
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
            // The buffer may grow to one byte past the cap, which tells a full file from one that
            // is too long. With a cap of 10, a 10-byte file gets a buffer of 11, reads 0 more
            // bytes and is accepted; an eleventh byte ends the loop and is refused below. The
            // minimum of 4096 lets a file that reports size 0 be read too.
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
    // Cuts off the unused part of the buffer, which may be larger than what was read.
    bytes.resize(done);
    return bytes;
}

bool AtomicFile::IsTemporaryFor(const std::string& path, const std::string& file) {
    const std::string stem = std::filesystem::path(TemporaryStem(path)).filename().string();
    const std::string name = std::filesystem::path(file).filename().string();
    const std::size_t suffix = std::strlen(kTempSuffix);
    if (name.size() != stem.size() + kTempRandom + suffix || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - suffix, suffix, kTempSuffix) != 0)
        return false;
    for (std::size_t i = stem.size(); i < stem.size() + kTempRandom; ++i)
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
        // A separate error code for the entry keeps one file that cannot be examined or removed
        // from ending the walk, which stops on `ec`.
        std::error_code fec;
        if (it->is_regular_file(fec) && IsTemporaryFor(path, it->path().string()))
            fs::remove(it->path(), fec);
    }
}

void AtomicFile::RemoveTemporariesIn(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> doomed;
    const std::size_t head = std::strlen(kTempPrefix);
    const std::size_t tail = 1 + kTempRandom + std::strlen(kTempSuffix);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fec;
        if (name.size() <= head + tail || name.compare(0, head, kTempPrefix) != 0 ||
            !it->is_regular_file(fec))
            continue;
        const std::string target = name.substr(head, name.size() - head - tail);
        if (IsTemporaryFor(target, name))
            doomed.push_back(it->path());
    }
    for (const fs::path& p : doomed) {
        std::error_code fec;
        fs::remove(p, fec);
    }
}

}  // namespace engine
