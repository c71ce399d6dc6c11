#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/GameInfo.h"
#include "app/runner/RunnerOptions.h"

namespace engine {
class DataFolderLock;
class RenderBackend;
class Runtime;
}  // namespace engine

namespace platform {
class ScriptPlayer;
class SdlWindow;
}  // namespace platform

namespace runner {

// A run set up and ready for its first frame: the command line read, the data folder locked, the
// window with its GL context (or none, headless), the sound, log, preferences, content folders, fonts,
// store services and renderer installed, and the first scene loaded. Destroying it takes all of that
// down again in the reverse order, so the next run (or test) starts clean.
class Boot {
public:
    // Null when the run cannot start or has nothing to run (--help); `status` is then the exit status
    // (0 for --help, 1 for no display or data folder, 2 for a bad option, script or scene name), and
    // the reason has been written to standard error (the usage to standard output).
    static std::unique_ptr<Boot> Start(const GameInfo& game, const std::vector<std::string>& args,
                                       int& status);
    ~Boot();
    Boot(const Boot&) = delete;
    Boot& operator=(const Boot&) = delete;

    const std::string& program() const { return program_; }
    const RunnerOptions& options() const { return options_; }
    const std::string& dataFolder() const { return data_; }
    engine::Runtime& runtime() { return *runtime_; }
    engine::RenderBackend& renderer() { return *renderer_; }
    platform::SdlWindow* window() { return window_.get(); }
    platform::ScriptPlayer* script() { return script_.get(); }

private:
    // Put back what a run sets globally (sound output, process-wide state).
    struct GlobalsReset {
        bool armed = false;
        ~GlobalsReset();
    };

    Boot() = default;
    int Open(const GameInfo& game, const std::vector<std::string>& args);

    std::string program_;
    RunnerOptions options_;
    std::string data_;
    // Declared in the order they are made: destroyed the other way round.
    std::unique_ptr<platform::ScriptPlayer> script_;
    std::unique_ptr<engine::DataFolderLock> lock_;
    std::unique_ptr<platform::SdlWindow> window_;
    GlobalsReset reset_;
    std::unique_ptr<engine::RenderBackend> renderer_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace runner
