#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

// A real program run to its end through the shell, as a player or a script would start it.
class ProgramRun {
public:
    struct Options {
        // Shell assignments ("NAME=value") or "-u NAME" words put in front through env(1).
        std::string env;
        // Fed to standard input; without it the program reads the test's own standard input.
        std::optional<std::string> input;
        // Where the program runs; without it, where the test runs.
        std::optional<std::filesystem::path> workDir;
    };

    // Runs `exe` (quoted here) with `args` (shell words, the caller quotes them) and waits for it. Its
    // input and output go through files in `scratch`, named `<name>.in`, `<name>.out`, `<name>.err`.
    static ProgramRun Run(const std::string& exe, const std::string& args,
                          const std::filesystem::path& scratch, const Options& options,
                          const std::string& name = "run");
    static ProgramRun Run(const std::string& exe, const std::string& args,
                          const std::filesystem::path& scratch) {
        return Run(exe, args, scratch, Options{});
    }

    int status = -1;  // the exit status; -1 when the program did not exit by itself (a signal)
    std::string out;  // what it wrote to standard output
    std::string err;  // what it wrote to standard error
};

}  // namespace test_support
