#pragma once

#include <string>
#include <vector>

#include "app/runner/RunnerOptions.h"

namespace engine {
class RenderBackend;
class Runtime;
}  // namespace engine

namespace runner {

// What watches a run from outside the game: the timed dumps and screenshots, the final ones, and the
// "frame N" lines. Each frame it is told the frame's time; at the end it reports what was asked for and
// never taken. A failure is written to standard error and turns the run's exit status to 1.
class RunObservers {
public:
    RunObservers(std::string program, const RunnerOptions& options);

    // After a frame that ends at `now` (the run's `frames`-th); `last` when no frame follows it.
    void AfterFrame(const engine::Runtime& runtime, engine::RenderBackend& renderer, double now,
                    long long frames, bool last);
    // Once the run is over (`now` is its last frame's time); returns the run's exit status.
    int Finish(const engine::Runtime& runtime, double now);

private:
    struct Pending {
        RunnerOptions::TimedFile at;
        bool done = false;
    };

    void Screenshot(engine::RenderBackend& renderer, const std::string& path);

    std::string program_;
    const RunnerOptions& options_;
    std::vector<Pending> dumps_, shots_;
    bool finalShotTaken_ = false;
    int status_ = 0;
};

}  // namespace runner
