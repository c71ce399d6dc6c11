/*
 * Builds one shell command line, waits for it with std::system, then reads back the files its
 * output was redirected to.
 */
#include "support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "support/TempDir.h"

namespace test_support {
namespace {

// Nothing is special to the shell inside single quotes but the quote itself, which closes the
// string, is added escaped and reopens it: a'b becomes 'a'\''b'.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

ProgramRun ProgramRun::Run(const std::string& exe, const std::string& args,
                           const std::filesystem::path& scratch, const Options& options,
                           const std::string& name) {
    const std::filesystem::path in = scratch / (name + ".in");
    const std::filesystem::path out = scratch / (name + ".out");
    const std::filesystem::path err = scratch / (name + ".err");
    std::string cmd;
    if (options.workDir)
        cmd += "cd " + Quoted(options.workDir->string()) + " && ";
    // Left unquoted so the shell splits it into separate words for env.
    if (!options.env.empty())
        cmd += "env " + options.env + " ";
    cmd += Quoted(exe) + " " + args;
    if (options.input) {
        std::ofstream(in, std::ios::binary) << *options.input;
        cmd += " < " + Quoted(in.string());
    }
    // These redirections open after any cd, so with a workDir `scratch` must be absolute.
    cmd += " > " + Quoted(out.string()) + " 2> " + Quoted(err.string());

    const int raw = std::system(cmd.c_str());
    ProgramRun r;
    // system() gives a wait status, not the exit code: exit 3 arrives as 768.
    r.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = TempDir::ReadText(out);
    r.err = TempDir::ReadText(err);
    return r;
}

}  // namespace test_support
