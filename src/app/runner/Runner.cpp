#include "app/runner/Runner.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/runner/CommandLine.h"
#include "app/runner/ContentRoots.h"
#include "app/runner/SceneDump.h"
#include "app/runner/WindowRenderer.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolderLock.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Printable.h"
#include "engine/ProcessState.h"
#include "engine/RenderBackend.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/ui/FontRasterizer.h"
#include "platform/headless/FixedClock.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/openal/AudioStart.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/LocalServices.h"
#include "platform/ttf/TtfFontRasterizer.h"

namespace runner {

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSlack = platform::ScriptPlayer::kSlack;
constexpr double kHeadlessDefaultSeconds = 10.0;
// After this many frames without a change on screen the loop waits for input instead of running 60
// frames a second, looking again every kIdleWait seconds.
constexpr int kStillFramesBeforeIdle = 30;
constexpr double kIdleWait = 0.1;

// A dump or screenshot still to take.
struct Pending {
    RunnerOptions::TimedFile at;
    bool done = false;
};

std::string DataFolder(const GameInfo& game, const RunnerOptions& opt, std::string& error) {
    std::string dir = opt.dataDir;
    if (dir.empty()) {
        dir = platform::SdlSystem::PrefPath("Brisvane", game.dataFolder);
        if (dir.empty()) {
            error = "no user data folder is available; give one with --data-dir DIR";
            return {};
        }
    }
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        error =
            "cannot use the data folder " + engine::Printable(dir) + (ec ? " (" + ec.message() + ")" : "");
        return {};
    }
    return dir;
}

bool SaveScreenshot(engine::RenderBackend& renderer, const std::string& path, std::string& error) {
    engine::Texture2D frame(1, 1, engine::TextureFormat::RGB24);
    if (!renderer.CaptureFrame(frame)) {
        error = "the renderer had no frame to capture";
        return false;
    }
    const std::vector<std::uint8_t> png = frame.EncodeToPNG();
    if (png.empty()) {
        error = "the frame could not be encoded as PNG";
        return false;
    }
    return engine::AtomicFile::Write(path, png, &error);
}

// The desktop shows the game's icon for its window: the content's "icons/<identifier>.png".
void SetWindowIcon(platform::SdlWindow& window) {
    const std::string relative = "icons/" + engine::Application::identifier() + ".png";
    const std::string path = engine::Application::ContentPath(relative);
    auto picture = path.empty() ? nullptr : engine::Texture2D::LoadPNGFile(path, 512);
    if (!picture) {
        engine::Debug::LogError("Runner - no window icon: cannot read " + (path.empty() ? relative : path));
        return;
    }
    const int w = picture->width(), h = picture->height();
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int y = h - 1; y >= 0; --y)  // our rows run bottom-up, the window system's top-down
        for (int x = 0; x < w; ++x) {
            const engine::Color32 c = picture->GetPixel32(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    if (!window.SetIcon(w, h, rgba))
        engine::Debug::LogError("Runner - the window system refused the icon " + path);
}

// Everything a run sets globally, put back when it ends so the next run (or test) starts clean.
struct GlobalsReset {
    ~GlobalsReset() {
        platform::StopAudio();
        engine::ProcessState::Reset();
    }
};

// The game's options plus those of the local store services (--no-ads, --pictures-dir).
GameInfo WithServiceOptions(const GameInfo& game) {
    GameInfo all = game;
    for (const auto& o : platform::services::LocalServices::CommandLineOptions())
        all.options.push_back({o.name, o.takesValue, o.valueName, o.help,
                               [apply = o.apply](const std::string& v, RunnerOptions&, std::string& err) {
                                   return apply(v, err);
                               }});
    return all;
}

}  // namespace

int Runner::Main(const GameInfo& game, int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Run(game, args);
}

int Runner::Run(const GameInfo& gameInfo, const std::vector<std::string>& args) {
    const GameInfo game = WithServiceOptions(gameInfo);
    const std::string me = game.program.empty() ? "turnery" : game.program;
    RunnerOptions opt;
    std::string error;
    switch (CommandLine::Parse(args, game, opt, error)) {
        case CommandLine::Outcome::Help:
            std::cout << CommandLine::Usage(game);
            return 0;
        case CommandLine::Outcome::Error:
            std::cerr << me << ": " << error << " (" << me << " --help lists the options)\n";
            return 2;
        case CommandLine::Outcome::Run:
            break;
    }

    std::optional<platform::ScriptPlayer> script;
    if (!opt.script.empty()) {
        auto parsed = platform::InputScript::Load(opt.script, error);
        if (!parsed) {
            std::cerr << me << ": " << error << "\n";
            return 2;
        }
        script.emplace(std::move(*parsed));
    }

    const std::string data = DataFolder(game, opt, error);
    if (data.empty()) {
        std::cerr << me << ": " << error << "\n";
        return opt.dataDir.empty() ? 1 : 2;
    }
    // Two games sharing a data folder would overwrite each other's settings and progress.
    const std::unique_ptr<engine::DataFolderLock> lock = engine::DataFolderLock::Acquire(data, error);
    if (!lock) {
        std::cerr << me << ": " << error << "\n";
        return 1;
    }
    if (!error.empty())
        std::cerr << me << ": " << error << "\n";
    // With the lock held no other writer runs here, so a temporary is what a crash left behind.
    engine::AtomicFile::RemoveTemporariesIn(data);

    // The window first: the renderer needs its GL context. Destroyed last.
    std::unique_ptr<platform::SdlWindow> window;
    if (!opt.headless) {
        window =
            platform::SdlWindow::Open(game.title.empty() ? me : game.title, opt.width, opt.height, error);
        if (!window) {
            std::cerr << me << ": " << error << "; use --headless to run without a window\n";
            return 1;
        }
    }

    GlobalsReset reset;
    // Sound: recorded, never played, when headless; else the sound card (silent with a log line when
    // none opens).
    platform::StartAudio(opt.headless);
    engine::Application::SetPersistentDataPath(data);
    engine::Debug::SetLogFile((fs::path(data) / "log.txt").string());
    engine::PlayerPrefs::Open(data);
    engine::Application::SetContentRoots(ContentRoots::Find());
    if (!game.identifier.empty())
        engine::Application::SetIdentifier(game.identifier);
    if (!game.resourcesFolder.empty())
        engine::Resources::SetRoot(engine::Application::ContentPath(game.resourcesFolder));
    engine::Application::ClearQuit();
    if (window)
        SetWindowIcon(*window);
    // Texts are drawn with the DejaVu fonts (no window needed, so headless runs lay text out too).
    if (!engine::FontRasterizer::Current())
        platform::TtfFontRasterizer::InstallDefault();
    if (window) {
        engine::Application::SetUrlOpener(platform::SdlSystem::OpenUrl);
    } else {
        engine::Application::SetUrlOpener([](const std::string& url) {
            engine::Debug::Log("OpenURL (headless, not opened): " + url);
            return true;
        });
    }
    // The store-side plugins: local ad network, gallery saver, rate dialog, haptics.
    platform::services::LocalServices::config().deviceHaptics = window != nullptr;
    if (game.configureServices)
        game.configureServices();
    platform::services::LocalServices::Install();

    std::unique_ptr<engine::RenderBackend> renderer;
    if (window) {
        renderer = MakeWindowRenderer(window->drawableWidth(), window->drawableHeight());
        if (!renderer) {
            std::cerr << me << ": the renderer could not start (see " << data << "/log.txt)\n";
            return 1;
        }
        engine::Screen::Set(window->drawableWidth(), window->drawableHeight(), window->dpi());
    } else {
        renderer = std::make_unique<platform::HeadlessRenderer>();
        engine::Screen::Set(opt.width, opt.height);
    }

    int status = 0;
    {
        engine::Runtime runtime;
        runtime.SetRenderBackend(renderer.get());
        if (window) {
            platform::SdlWindow* w = window.get();
            window->SetResizeHandler([w, &renderer](int width, int height) {
                engine::Screen::Set(width, height, w->dpi());
                renderer->Resize(width, height);
            });
        }
        if (game.registerScenes)
            game.registerScenes();
        const std::string first = opt.firstScene.empty() ? game.firstScene : opt.firstScene;
        if (!runtime.HasScene(first)) {
            std::cerr << me << ": there is no scene named '" << engine::Printable(first) << "'\n";
            return 2;
        }
        runtime.LoadSceneNow(first);

        std::vector<Pending> dumps, shots;
        for (const auto& d : opt.dumps)
            dumps.push_back({d});
        for (const auto& s : opt.screenshots)
            shots.push_back({s});

        // A headless run without a length stops when its script is over, and it keeps going until the
        // last requested dump or screenshot has been taken.
        double defaultEnd = script ? script->script().endTime() : kHeadlessDefaultSeconds;
        for (const auto& d : opt.dumps)
            defaultEnd = std::max(defaultEnd, d.time);
        const bool bounded = opt.frames || opt.seconds;

        const bool fixed = opt.headless || opt.fixedStep;
        platform::FixedClock clock(kFrame);
        double now = 0.0;  // the time at the end of the current frame
        double lastStart = platform::SdlSystem::Now();
        long long frames = 0;
        int stillFrames = 0;  // frames in a row that changed nothing on screen
        bool finalShotTaken = false;
        while (true) {
            double dt = kFrame;
            if (fixed) {
                dt = clock.Tick();
            } else {
                double t = platform::SdlSystem::Now();
                if (stillFrames >= kStillFramesBeforeIdle) {
                    // Nothing has changed on screen for a while: sleep until the player does
                    // something, looking again a few times a second for timed changes.
                    window->WaitForEvent(kIdleWait);
                } else if ((!window->vsync() || stillFrames > 0) && t - lastStart < kFrame) {
                    // Without vsync to pace us (or with no frame presented), don't run faster than
                    // 60 frames a second.
                    platform::SdlSystem::Wait(kFrame - (t - lastStart));
                }
                t = platform::SdlSystem::Now();
                dt = frames == 0 ? kFrame
                                 : std::clamp(t - lastStart, 0.0, double{engine::Time::maximumDeltaTime});
                lastStart = t;
            }
            const double frameTime = fixed ? clock.now() : now + dt;

            engine::Input::BeginFrame();
            if (window && !window->PumpEvents())
                break;  // closed
            if (window && window->TakeExposed())
                renderer->Invalidate();
            if (script && !script->FeedUntil(frameTime, engine::Screen::height(), error)) {
                std::cerr << me << ": " << engine::Printable(opt.script) << ": "
                          << engine::Printable(error, 1000) << "\n";
                return 1;
            }

            runtime.Frame(dt);
            now = frameTime;
            ++frames;

            for (Pending& s : shots) {
                if (s.done || now + kSlack < s.at.time)
                    continue;
                s.done = true;
                if (!SaveScreenshot(*renderer, s.at.path, error)) {
                    std::cerr << me << ": screenshot " << engine::Printable(s.at.path)
                              << " not saved: " << engine::Printable(error, 1000) << "\n";
                    status = 1;
                }
            }
            for (Pending& d : dumps) {
                if (d.done || now + kSlack < d.at.time)
                    continue;
                d.done = true;
                if (!SceneDump::Write(runtime, now, d.at.path, error)) {
                    std::cerr << me << ": dump " << engine::Printable(d.at.path)
                              << " not written: " << engine::Printable(error, 1000) << "\n";
                    status = 1;
                }
            }
            if (opt.printFrames)
                std::cout << "frame " << frames << std::endl;
            if (!opt.quitKey.empty() && engine::Input::GetKeyDown(opt.quitKey))
                engine::Application::Quit();
            const bool last = engine::Application::quitRequested() || (opt.frames && frames >= *opt.frames) ||
                              (opt.seconds && now + kSlack >= *opt.seconds) ||
                              (opt.headless && !bounded && now + kSlack >= defaultEnd);
            if (last && !opt.finalScreenshot.empty()) {
                finalShotTaken = true;
                if (!SaveScreenshot(*renderer, opt.finalScreenshot, error)) {
                    std::cerr << me << ": screenshot " << engine::Printable(opt.finalScreenshot)
                              << " not saved: " << engine::Printable(error, 1000) << "\n";
                    status = 1;
                }
            }
            if (window) {
                // A frame the renderer left undrawn (it would look like the last one) is not presented:
                // the window keeps the last picture and the computer rests.
                if (renderer->lastFrameDrawn()) {
                    window->Present();
                    stillFrames = 0;
                } else {
                    ++stillFrames;
                }
            }
            if (last)
                break;
        }
        if (!opt.finalScreenshot.empty() && !finalShotTaken) {
            std::cerr << me << ": screenshot " << engine::Printable(opt.finalScreenshot)
                      << " not saved: the window was closed before the run's last frame was drawn\n";
            status = 1;
        }

        for (const Pending& p : shots)
            if (!p.done) {
                std::cerr << me << ": screenshot " << engine::Printable(p.at.path)
                          << " not saved: the run ended at " << now << " s, before " << p.at.time << " s\n";
                status = 1;
            }
        for (const Pending& p : dumps)
            if (!p.done) {
                std::cerr << me << ": dump " << engine::Printable(p.at.path)
                          << " not written: the run ended at " << now << " s, before " << p.at.time << " s\n";
                status = 1;
            }
        if (!opt.finalDump.empty() && !SceneDump::Write(runtime, now, opt.finalDump, error)) {
            std::cerr << me << ": dump " << engine::Printable(opt.finalDump)
                      << " not written: " << engine::Printable(error, 1000) << "\n";
            status = 1;
        }
    }
    renderer.reset();
    return status;
}

}  // namespace runner
