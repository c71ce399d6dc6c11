#include "support/PointerPlayer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "support/DumpLookup.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

extern char** environ;

namespace test_support {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Waits on the machine, never on the game: how long a window may take to appear or a run to end.
constexpr auto kPatience = std::chrono::seconds(90);
constexpr auto kPoll = std::chrono::milliseconds(20);
// Game time between the presses of the headless runs.
constexpr double kGap = 0.5;

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Q(const fs::path& p) {
    return Quote(p.string());
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

ProgramRun Xdotool(const std::string& display, const std::string& args, const fs::path& folder) {
    ProgramRun::Options options;
    options.env = "DISPLAY=" + display;
    return ProgramRun::Run("xdotool", args, folder, options, "xdotool");
}

// The presses before `count` as script lines, at kGap, 2 kGap, ...; a press and its release in one frame.
std::string ScriptOf(const std::vector<PointerPlayer::Press>& presses,
                     const std::vector<std::vector<int>>& points, std::size_t count) {
    std::ostringstream s;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = kGap * static_cast<double>(i + 1);
        s << t << " down " << points[i][0] << " " << points[i][1] << "\n";
        if (presses[i].release)
            s << t << " up " << points[i][0] << " " << points[i][1] << "\n";
    }
    return s.str();
}

// The last "frame N" line the windowed run printed, or 0.
long long LastFrame(const fs::path& out) {
    const std::string text = TempDir::ReadText(out);
    const std::size_t at = text.rfind("frame ");
    return at == std::string::npos ? 0 : std::atoll(text.c_str() + at + 6);
}

// A started program, ended (killed when still running) when it goes out of scope.
class Child {
public:
    // `argv[0]` is looked up on PATH.
    Child(const std::vector<std::string>& argv, std::string& error) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (posix_spawnp(&pid_, args[0], nullptr, nullptr, args.data(), environ) != 0) {
            error = "cannot start " + argv[0];
            pid_ = -1;
            exited_ = true;
        }
    }
    ~Child() { Stop(SIGKILL); }
    // Asks the program to end with `signal`; one that has not ended after a few seconds is killed.
    void Stop(int signal) {
        if (Ended())
            return;
        kill(pid_, signal);
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!Ended() && Clock::now() < deadline)
            std::this_thread::sleep_for(kPoll);
        if (!Ended()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            exited_ = true;
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t pid() const { return pid_; }
    // Whether the program has ended; its exit status then (-1 for a signal).
    bool Ended() {
        if (exited_)
            return true;
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) != pid_)
            return false;
        exited_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return true;
    }
    int status() const { return status_; }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
};

// A display of the flow's own, so no other test's window can cover the one being pressed (there is
// no window manager to keep them apart). Xvfb picks a free display number and writes it to a pipe.
class PrivateDisplay {
public:
    PrivateDisplay(int width, int height, std::string& error) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe for Xvfb";
            return;
        }
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                     "-nolisten", "tcp", "-noreset"},
            error);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto deadline = Clock::now() + kPatience;
        while (error.empty() && (number.empty() || number.back() != '\n')) {
            if (Clock::now() > deadline || server_->Ended()) {
                error = "Xvfb did not start";
                break;
            }
            if (poll(&p, 1, 100) > 0) {
                char c = 0;
                if (read(fds[0], &c, 1) != 1) {
                    error = "Xvfb did not say which display it took";
                    break;
                }
                number += c;
            }
        }
        close(fds[0]);
        if (error.empty())
            name_ = ":" + number.substr(0, number.size() - 1);
    }
    // Xvfb removes its lock file and socket when asked to end.
    ~PrivateDisplay() {
        if (server_)
            server_->Stop(SIGTERM);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<Child> server_;
    std::string name_;
};

}  // namespace

bool PointerPlayer::Available(std::string& why) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (std::system(("command -v " + std::string(tool) + " > /dev/null 2>&1").c_str()) != 0) {
            why = std::string(tool) + " is not installed";
            return false;
        }
    return true;
}

PointerPlayer::Result PointerPlayer::Play(const Flow& flow, const fs::path& folder, const std::string& env) {
    Result r;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string size = " --size " + std::to_string(flow.width) + "x" + std::to_string(flow.height);
    ProgramRun::Options options;
    options.env = env;
    options.workDir = folder;

    // Where each press lands: the element's rectangle in a headless run that has made the presses
    // before it.
    for (std::size_t i = 0; i < flow.presses.size(); ++i) {
        const Press& p = flow.presses[i];
        const std::string name = "layout-" + std::to_string(i);
        WriteText(folder / (name + ".txt"), ScriptOf(flow.presses, r.points, i));
        const double at = kGap * static_cast<double>(i) + kGap / 2.0;
        const ProgramRun run =
            ProgramRun::Run(flow.exe,
                            flow.args + " --headless" + size + " --data-dir " + Q(folder / (name + "-data")) +
                                " --script " + Q(folder / (name + ".txt")) + " --dump-at " +
                                std::to_string(at) + ":" + Q(folder / (name + ".json")),
                            folder, options, name);
        if (run.status != 0) {
            r.error = "the headless run for press " + std::to_string(i + 1) + " failed: " + run.err;
            return r;
        }
        const json layout = json::parse(TempDir::ReadText(folder / (name + ".json")), nullptr, false);
        const json* o = layout.is_discarded() ? nullptr : DumpLookup::Object(layout, p.path);
        if (!o || !o->contains("screenRect") || !o->value("shown", false)) {
            r.error =
                "press " + std::to_string(i + 1) + ": '" + p.path + "' is not a shown interface element";
            return r;
        }
        const json& rect = (*o)["screenRect"];
        const float x = rect[0].get<float>() + p.fx * rect[2].get<float>();
        const float y = rect[1].get<float>() + p.fy * rect[3].get<float>();
        r.points.push_back({static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))});
    }

    // The same presses by script, for comparison: the state a little after the last one.
    {
        WriteText(folder / "script.txt", ScriptOf(flow.presses, r.points, flow.presses.size()));
        const double end = kGap * static_cast<double>(flow.presses.size()) + 0.05;
        const ProgramRun run =
            ProgramRun::Run(flow.exe,
                            flow.args + " --headless" + size + " --data-dir " + Q(folder / "script-data") +
                                " --script " + Q(folder / "script.txt") + " --seconds " +
                                std::to_string(end) + " --dump " + Q(folder / "script.json"),
                            folder, options, "script");
        if (run.status != 0) {
            r.error = "the headless run of the whole flow failed: " + run.err;
            return r;
        }
        r.scriptDump = json::parse(TempDir::ReadText(folder / "script.json"), nullptr, false);
    }

    // The window, on a display of its own with room around it.
    PrivateDisplay display(std::max(1280, flow.width + 200), std::max(1024, flow.height + 100), r.error);
    if (!r.error.empty())
        return r;
    r.firstFrame = folder / "first.png";
    r.lastFrame = folder / "last.png";
    const fs::path out = folder / "window.out";
    const fs::path err = folder / "window.err";
    const std::string command = "exec env " + env + " DISPLAY=" + display.name() + " " + Quote(flow.exe) +
                                " " + flow.args + size + " --fixed-step --print-frames --quit-key " +
                                kQuitKey + " --data-dir " + Q(folder / "window-data") + " --dump " +
                                Q(folder / "window.json") + " --screenshot-at 0:" + Q(r.firstFrame) +
                                " --screenshot " + Q(r.lastFrame) + " > " + Q(out) + " 2> " + Q(err);
    Child game({"/bin/sh", "-c", command}, r.error);
    if (!r.error.empty())
        return r;
    const auto deadline = Clock::now() + kPatience;
    auto failed = [&](const std::string& what) {
        r.error = what + (game.Ended() ? " (the game ended with " + std::to_string(game.status()) + ": " +
                                             TempDir::ReadText(err) + ")"
                                       : "");
        return r;
    };

    std::string window;
    while (window.empty()) {
        if (game.Ended() || Clock::now() > deadline)
            return failed("the game's window did not appear");
        const ProgramRun found =
            Xdotool(display.name(), "search --onlyvisible --pid " + std::to_string(game.pid()), folder);
        if (found.status == 0 && !found.out.empty())
            window = found.out.substr(0, found.out.find('\n'));
        else
            std::this_thread::sleep_for(kPoll);
    }

    for (std::size_t i = 0; i < flow.presses.size(); ++i) {
        const long long before = LastFrame(out);
        const std::string at = std::to_string(r.points[i][0]) + " " + std::to_string(r.points[i][1]);
        const ProgramRun press = Xdotool(display.name(),
                                         "mousemove --window " + window + " " + at + " mousedown 1" +
                                             (flow.presses[i].release ? " mouseup 1" : ""),
                                         folder);
        if (press.status != 0)
            return failed("xdotool could not press at " + at + ": " + press.err);
        // The events are with the game once xdotool is done; two frames later it has handled them.
        while (LastFrame(out) < before + 2) {
            if (game.Ended() || Clock::now() > deadline)
                return failed("the game stopped drawing frames after press " + std::to_string(i + 1));
            std::this_thread::sleep_for(kPoll);
        }
    }

    const ProgramRun quit = Xdotool(display.name(), "windowfocus " + window + " key " + kQuitKeysym, folder);
    if (quit.status != 0)
        return failed("xdotool could not send the quit key: " + quit.err);
    while (!game.Ended()) {
        if (Clock::now() > deadline)
            return failed("the game did not end after the quit key");
        std::this_thread::sleep_for(kPoll);
    }
    if (game.status() != 0)
        return failed("the windowed run failed");
    r.windowDump = json::parse(TempDir::ReadText(folder / "window.json"), nullptr, false);
    if (r.windowDump.is_discarded() || r.scriptDump.is_discarded())
        r.error = "a dump could not be read";
    return r;
}

}  // namespace test_support
