#pragma once

#include <memory>
#include <string>

namespace engine {

// One running game per data folder: an exclusive lock on the folder's "lock" file, held for as long as
// the object lives and let go by the system when the process ends in any way (a crash included).
class DataFolderLock {
public:
    // Takes the lock of `folder`; null with a one-line reason in `error` when another process holds it
    // or the lock file cannot be made. A folder that cannot be written at all (and has no lock file)
    // gets a holder without a lock, with a one-line note in `error`: nothing can be written there.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* kFileName = "lock";

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
