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

constexpr double kMoveGap = 0.1;

// How long a press lasts beyond its own frame: its hold and its moves.
double Extra(const PointerPlayer::Press& p) {
    return p.hold > 0.0 || !p.moves.empty() ? p.hold + kMoveGap * static_cast<double>(p.moves.size() + 1)
                                            : 0.0;
}

// When press `i` starts: kGap after the end of the one before and the wait it asks for.
double StartOf(const std::vector<PointerPlayer::Press>& presses, std::size_t i) {
    double t = 0.0;
    for (std::size_t j = 0; j < i; ++j)
        t += kGap + Extra(presses[j]) + presses[j].wait;
    return t + kGap;
}

// The presses before `count` as script lines; a plain press and its release in one frame.
std::string ScriptOf(const std::vector<PointerPlayer::Press>& presses,
                     const std::vector<std::vector<int>>& points, std::size_t count) {
    std::ostringstream s;
    for (std::size_t i = 0; i < count; ++i) {
        const PointerPlayer::Press& p = presses[i];
        double t = StartOf(presses, i);
        const char* button = p.button == 3 ? " right" : p.button == 2 ? " middle" : "";
        s << t << " down " << points[i][0] << " " << points[i][1] << button << "\n";
        std::vector<int> last = points[i];
        if (Extra(p) > 0.0) {
            t += p.hold;
            for (const std::vector<int>& m : p.moves) {
                t += kMoveGap;
                s << t << " move " << m[0] << " " << m[1] << "\n";
                last = m;
            }
            t += kMoveGap;
        }
        if (p.release)
            s << t << " up " << last[0] << " " << last[1] << button << "\n";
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
    std::vector<Press> presses = flow.presses;  // drags become window pixels below
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string size = " --size " + std::to_string(flow.width) + "x" + std::to_string(flow.height);
    ProgramRun::Options options;
    options.env = env;
    options.workDir = folder;

    // Where each press lands: the element's rectangle in a headless run that has made the presses
    // before it.
    for (std::size_t i = 0; i < presses.size(); ++i) {
        Press& p = presses[i];
        if (!p.point.empty()) {
            r.points.push_back(p.point);
            continue;
        }
        const std::string name = "layout-" + std::to_string(i);
        WriteText(folder / (name + ".txt"), ScriptOf(presses, r.points, i));
        const double at = StartOf(presses, i) - kGap / 2.0;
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
        for (const std::array<float, 2>& f : p.drag)
            p.moves.push_back(
                {static_cast<int>(std::floor(rect[0].get<float>() + f[0] * rect[2].get<float>())),
                 static_cast<int>(std::floor(rect[1].get<float>() + f[1] * rect[3].get<float>()))});
    }

    // The same presses by script, for comparison: the state a little after the last one.
    {
        WriteText(folder / "script.txt", ScriptOf(presses, r.points, presses.size()));
        const double end = StartOf(presses, presses.size()) - kGap + 0.05;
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

    // Runs xdotool's `command`, then lets `frames` frames pass (at least two: the events are with the
    // game once xdotool is done, and handled a frame later).
    auto send = [&](const std::string& command, long long frames, std::size_t i) -> bool {
        const long long before = LastFrame(out);
        const ProgramRun run = Xdotool(display.name(), command, folder);
        if (run.status != 0) {
            failed("xdotool could not do '" + command + "': " + run.err);
            return false;
        }
        while (LastFrame(out) < before + std::max(2LL, frames)) {
            if (game.Ended() || Clock::now() > deadline) {
                failed("the game stopped drawing frames after press " + std::to_string(i + 1));
                return false;
            }
            std::this_thread::sleep_for(kPoll);
        }
        return true;
    };
    auto pixel = [](const std::vector<int>& p) { return std::to_string(p[0]) + " " + std::to_string(p[1]); };
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const Press& p = presses[i];
        const bool longPress = Extra(p) > 0.0;
        const long long holdFrames = static_cast<long long>(std::ceil(p.hold * 60.0)) + 2;
        const long long moveFrames = static_cast<long long>(std::ceil(kMoveGap * 60.0));
        // A press on the world (or one held and dragged) first moves the pointer there and lets the game
        // see it arrive, as a hand does: a press that comes with its move would be seen where the
        // pointer was when the window hears of the move late.
        if ((!p.point.empty() || longPress) &&
            !send("mousemove --window " + window + " " + pixel(r.points[i]), 2, i))
            return r;
        const std::string button = std::to_string(p.button);
        if (!send("mousemove --window " + window + " " + pixel(r.points[i]) + " mousedown " + button +
                      (p.release && !longPress ? " mouseup " + button : ""),
                  longPress ? holdFrames : 2, i))
            return r;
        for (const std::vector<int>& m : p.moves)
            if (!send("mousemove --window " + window + " " + pixel(m), moveFrames, i))
                return r;
        if (longPress && p.release && !send("mouseup " + button, 2, i))
            return r;
        // A fixed-step frame per 1/60 s of the wait the press asks for.
        const long long until = LastFrame(out) + static_cast<long long>(std::ceil(p.wait * 60.0));
        while (LastFrame(out) < until) {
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
