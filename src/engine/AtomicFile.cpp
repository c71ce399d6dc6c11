#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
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
}  // namespace

void AtomicFile::SetFaultHook(std::function<bool(Stage)> hook) {
    Hook() = std::move(hook);
}

bool AtomicFile::Write(const std::string& path, const std::string& text, std::string* error) {
    return Write(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

bool AtomicFile::Write(const std::string& path, const std::vector<std::uint8_t>& data, std::string* error) {
    const std::string tmp = TempPathFor(path);
    if (Fault(Stage::Open)) {
        SetError(error, "cannot create " + tmp + ": simulated failure");
        return false;
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + tmp + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < data.size()) {
        if (Fault(Stage::Write)) {
            ::close(fd);
            SetError(error, "cannot write " + tmp + ": simulated failure");
            return false;
        }
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            SetError(error, "cannot write " + tmp + ": " + why);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (Fault(Stage::Sync) || ::fsync(fd) != 0) {
        std::string why = Hook() ? "simulated failure" : std::strerror(errno);
        ::close(fd);
        SetError(error, "cannot flush " + tmp + ": " + why);
        return false;
    }
    if (::close(fd) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        SetError(error, "cannot close " + tmp + ": " + why);
        return false;
    }
    if (Fault(Stage::Rename)) {
        SetError(error, "cannot rename " + tmp + " to " + path + ": simulated failure");
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        SetError(error, "cannot rename " + tmp + " to " + path + ": " + why);
        return false;
    }
    // Make the rename itself durable.
    // (Built as a path, not by assigning "." to a string: GCC 12 at -O3 warns falsely about that.)
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string dir = parent.empty() ? std::string(".") : parent.string();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> AtomicFile::Read(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    try {
        // The stream buffer throws when the read itself fails (a folder at the path, an I/O error).
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        SetError(error, "cannot read " + path + ": " + e.what());
        return std::nullopt;
    }
    if (in.bad()) {
        SetError(error, "cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
