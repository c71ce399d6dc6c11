#pragma once

#include <string>
#include <vector>

#include "app/runner/GameInfo.h"
#include "app/runner/RunnerOptions.h"

namespace runner {

// The runner's command line: its own options and the game's.
class CommandLine {
public:
    enum class Outcome { Run, Help, Error };

    // `args` excludes the program name. Options take their value as the next argument or after '='
    // ("--frames 60", "--frames=60"). On Error, `error` says what is wrong in one line.
    static Outcome Parse(const std::vector<std::string>& args, const GameInfo& game, RunnerOptions& out,
                         std::string& error);
    static std::string Usage(const GameInfo& game);
};

}  // namespace runner
