#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Replaces a file so that a reader only ever sees the old or the new content, whole: the bytes go to a
// temporary file of its own in the same folder (a fresh name, created exclusively, never through a
// link), are flushed to disk, and the temporary is renamed over the target. Two writers of the same
// path never share a temporary, so the last rename wins and neither tears the other's file.
class AtomicFile {
public:
    // Writes `data` to `path`. On failure returns false, describes it in `error` (one line), removes its
    // temporary and leaves any old file. A target that exists and is not a regular file (a folder, a
    // FIFO, a device) is refused.
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& data,
                      std::string* error = nullptr);
    static bool Write(const std::string& path, const std::string& text, std::string* error = nullptr);

    // Several files replaced as one: every part is written to its temporary and flushed before the
    // first is renamed, and a part whose target cannot be replaced stops them all before anything is
    // written (so a folder at the last name leaves the first untouched).
    struct Part {
        std::string path;
        std::vector<std::uint8_t> data;
    };
    static bool WriteAll(const std::vector<Part>& parts, std::string* error = nullptr);

    // Files that must not replace anything (a new picture or model beside others): each part is
    // written to its temporary and flushed, then given its name only where no file of that name is,
    // all or none: when one cannot be placed, the ones placed before it are removed again. A process
    // killed on the way leaves whole files or none under the final names, never a partial one.
    enum class NewResult { Written, Exists, Failed };
    static NewResult WriteAllNew(const std::vector<Part>& parts, std::string* error = nullptr);

    // Reads a whole regular file of at most `maxBytes`. Anything else (a FIFO, a device, a folder, a
    // file larger than the cap) is refused without reading it, with one line in `error`.
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& path,
                                                         std::string* error = nullptr,
                                                         std::size_t maxBytes = kDefaultMaxBytes);

    // Whether `file` is a temporary that Write made for `path` (a crash can leave one behind; readers
    // ignore them). Temporaries are named ".turnery-<name>.<6 characters>.tmp" next to the target; no
    // other file is ever taken for one, whatever its name.
    static bool IsTemporaryFor(const std::string& path, const std::string& file);
    // Removes the temporaries a crash left for `path`; call it only while no other writer of that path
    // runs (the game holds its data folder's lock).
    static void RemoveTemporariesFor(const std::string& path);
    // The same for every target in `folder`.
    static void RemoveTemporariesIn(const std::string& folder);

    // Tests simulate a crash or a full disk: the hook is asked at each stage and returning true makes
    // Write stop there as if the process had died (the temporary file stays, the target is untouched).
    enum class Stage { Open, Write, Sync, Rename };
    static void SetFaultHook(std::function<bool(Stage)> hook);
};

}  // namespace engine
