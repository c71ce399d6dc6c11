#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Replaces a file so that a reader only ever sees the old or the new content, whole: the bytes go to a
// temporary file in the same folder, are flushed to disk, and the temporary is renamed over the target.
class AtomicFile {
public:
    // Writes `data` to `path`. On failure returns false, describes it in `error`, and leaves any old file.
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& data,
                      std::string* error = nullptr);
    static bool Write(const std::string& path, const std::string& text, std::string* error = nullptr);
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& path,
                                                         std::string* error = nullptr);
    // The temporary file Write uses for `path` (a crash can leave it behind; readers ignore it).
    static std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

    // Tests simulate a crash or a full disk: the hook is asked at each stage and returning true makes
    // Write stop there as if the process had died (the temporary file stays, the target is untouched).
    enum class Stage { Open, Write, Sync, Rename };
    static void SetFaultHook(std::function<bool(Stage)> hook);
};

}  // namespace engine
