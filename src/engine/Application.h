#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/RuntimePlatform.h"

namespace engine {

// Facts about the running game and the few things it asks of the operating system.
class Application {
public:
    static const std::string& persistentDataPath() { return dataPath_; }
    static void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }

    static const std::string& identifier() { return identifier_; }
    static void SetIdentifier(std::string id) { identifier_ = std::move(id); }

    static RuntimePlatform platform() { return platform_; }
    static void SetPlatform(RuntimePlatform p) { platform_ = p; }
    static bool isMobilePlatform() {
        return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhonePlayer;
    }

    // Opens a link with the system's handler (through the platform's opener).
    static void OpenURL(const std::string& url);
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    // Content (assets) folders, searched in order: generated content in the build folder first, then the
    // source tree's assets.
    static void SetContentRoots(std::vector<std::string> roots) { contentRoots_ = std::move(roots); }
    static const std::vector<std::string>& contentRoots() { return contentRoots_; }
    // The full path of `relative` in the first root that has it, or "" when none does.
    static std::string ContentPath(const std::string& relative);
    // The text of `relative` from the first root that has it (its full path in `path`); nullopt when no
    // root has it or it cannot be read (only a regular file of at most kMaxContentBytes is read).
    // `error` (optional) receives why a file that is there could not be read.
    static std::optional<std::string> ReadContent(const std::string& relative, std::string* path = nullptr,
                                                  std::string* error = nullptr);
    static constexpr std::size_t kMaxContentBytes = std::size_t{16} << 20;

    // Called after a file was written in full (preferences, progress, pictures): a platform whose
    // storage needs saving apart from the files (the browser's IndexedDB) sets a handler that does it.
    using DataWrittenHandler = std::function<void()>;
    static void SetDataWrittenHandler(DataWrittenHandler handler) { dataWritten_ = std::move(handler); }
    static void NotifyDataWritten() {
        if (dataWritten_)
            dataWritten_();
    }

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuit() { quitRequested_ = false; }

private:
    friend class ProcessState;
    static constexpr const char* kDefaultIdentifier = "com.brisvane.turnery";
    static inline std::string dataPath_;
    static inline std::string identifier_ = kDefaultIdentifier;
    static inline RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
    static inline UrlOpener opener_;
    static inline DataWrittenHandler dataWritten_;
    static inline std::vector<std::string> contentRoots_;
    static inline bool quitRequested_ = false;
};

}  // namespace engine
