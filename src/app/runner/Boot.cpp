/*
 * Turns a game's description and its command line into a running state whose first scene is
 * loaded, or into an exit status. Start makes the Boot and Open fills it step by step: options,
 * input script, data folder and its lock, window, sound and process-wide settings, services,
 * renderer, runtime, scene. Each step leans on the ones before it, so the order matters. A step
 * that fails prints its reason to stderr and returns a nonzero status; Start then drops the
 * half-filled Boot, whose members undo what was set up.
 */
#include "app/runner/Boot.h"

#include <filesystem>
#include <iostream>

#include "app/runner/CommandLine.h"
#include "app/runner/ContentRoots.h"
#include "app/runner/WindowRenderer.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolderLock.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Printable.h"
#include "engine/ProcessState.h"
#include "engine/RenderBackend.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/ui/FontRasterizer.h"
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

// Returns the folder without trailing slashes, created if needed, or an empty string with the
// reason in error. Open takes the empty string as the failure sign.
std::string DataFolder(const GameInfo& game, const RunnerOptions& opt, std::string& error) {
    std::string dir = opt.dataDir;
    if (dir.empty()) {
        dir = platform::SdlSystem::PrefPath("Brisvane", game.dataFolder);
        if (dir.empty()) {
            error = "no user data folder is available; give one with --data-dir DIR";
            return {};
        }
    }
    // "saves//" becomes "saves", while "/" stays as it is because the last character is never
    // removed.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // When creating fails, the || skips is_directory, which would overwrite ec, so the first
    // reason reaches the message. A path that is no folder fails here even with ec clear, and the
    // message then has no bracketed part.
    if (ec || !fs::is_directory(dir, ec)) {
        error =
            "cannot use the data folder " + engine::Printable(dir) + (ec ? " (" + ec.message() + ")" : "");
        return {};
    }
    return dir;
}

// The desktop shows the game's icon for its window: the content's "icons/<identifier>.png".
void SetWindowIcon(platform::SdlWindow& window) {
    // Needs the identifier and the content roots, so Open calls this after setting both. A missing
    // icon is only logged and the run goes on.
    const std::string relative = "icons/" + engine::Application::identifier() + ".png";
    const std::string path = engine::Application::ContentPath(relative);
    auto picture = path.empty() ? nullptr : engine::Texture2D::LoadPNGFile(path, 512);
    if (!picture) {
        engine::Debug::LogError("Runner - no window icon: cannot read " + (path.empty() ? relative : path));
        return;
    }
    const int w = picture->width(), h = picture->height();
    std::vector<std::uint8_t> rgba;
    // The cast comes first so that the product is computed in size_t, not int; a 64x64 icon
    // reserves 16384 bytes, four per pixel.
    rgba.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int y = h - 1; y >= 0; --y)  // our rows run bottom-up, the window system's top-down
        for (int x = 0; x < w; ++x) {
            const engine::Color32 c = picture->GetPixel32(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    if (!window.SetIcon(w, h, rgba))
        engine::Debug::LogError("Runner - the window system refused the icon " + path);
}

// The game's options plus those of the local store services (--no-ads, --pictures-dir).
GameInfo WithServiceOptions(const GameInfo& game) {
    // Works on a copy, since the caller's GameInfo is const. Parsing and the usage text both take
    // this longer list, so the service options are accepted and listed like the game's own.
    GameInfo all = game;
    for (const auto& o : platform::services::LocalServices::CommandLineOptions())
        all.options.push_back({o.name, o.takesValue, o.valueName, o.help,
                               [apply = o.apply](const std::string& v, RunnerOptions&, std::string& err) {
                                   return apply(v, err);
                               }});
    return all;
}

}  // namespace

// Does nothing until Open arms it, so a run that ends early, as with --help, leaves the sound and
// process state alone.
Boot::GlobalsReset::~GlobalsReset() {
    if (!armed)
        return;
    platform::StopAudio();
    engine::ProcessState::Reset();
}

Boot::~Boot() = default;

std::unique_ptr<Boot> Boot::Start(const GameInfo& game, const std::vector<std::string>& args, int& status) {
    std::unique_ptr<Boot> boot(new Boot());
    status = boot->Open(game, args);
    // Both tests are needed: --help gives status 0 with no runtime, and the caller then gets
    // nullptr and exits with 0.
    if (status != 0 || !boot->runtime_)
        return nullptr;
    return boot;
}

// 0 with the first scene loaded when the run can go; 0 without a runtime for --help; else the exit status.
int Boot::Open(const GameInfo& gameInfo, const std::vector<std::string>& args) {
    const GameInfo game = WithServiceOptions(gameInfo);
    program_ = game.program.empty() ? "turnery" : game.program;
    const std::string& me = program_;
    RunnerOptions& opt = options_;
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

    // Loaded before the data folder is touched, so an unreadable script returns 2 with no folder
    // made and no lock taken.
    if (!opt.script.empty()) {
        auto parsed = platform::InputScript::Load(opt.script, error);
        if (!parsed) {
            std::cerr << me << ": " << error << "\n";
            return 2;
        }
        script_ = std::make_unique<platform::ScriptPlayer>(std::move(*parsed));
    }

    data_ = DataFolder(game, opt, error);
    if (data_.empty()) {
        std::cerr << me << ": " << error << "\n";
        // A folder named with --data-dir that fails is a command-line mistake, 2; a failing
        // default folder is a failure of the run, 1.
        return opt.dataDir.empty() ? 1 : 2;
    }
    // Two games sharing a data folder would overwrite each other's settings and progress.
    lock_ = engine::DataFolderLock::Acquire(data_, error);
    if (!lock_) {
        std::cerr << me << ": " << error << "\n";
        return 1;
    }
    // Text in error beside a held lock is only a warning: it is printed and the start goes on.
    if (!error.empty())
        std::cerr << me << ": " << error << "\n";
    // With the lock held no other writer runs here, so a temporary is what a crash left behind.
    engine::AtomicFile::RemoveTemporariesIn(data_);

    // The window first: the renderer needs its GL context. Destroyed last.
    if (!opt.headless) {
        window_ =
            platform::SdlWindow::Open(game.title.empty() ? me : game.title, opt.width, opt.height, error);
        if (!window_) {
            std::cerr << me << ": " << error << "; use --headless to run without a window\n";
            return 1;
        }
    }

    // Armed before the sound starts, so the later failing returns, such as a renderer that does
    // not start or an unknown scene, also get the global state reset when Start drops the Boot.
    reset_.armed = true;
    // Sound: recorded, never played, when headless; else the sound card (silent with a log line when
    // none opens).
    platform::StartAudio(opt.headless);
    engine::Application::SetPersistentDataPath(data_);
    engine::Debug::SetLogFile((fs::path(data_) / "log.txt").string());
    engine::PlayerPrefs::Open(data_);
    engine::Application::SetContentRoots(ContentRoots::Find());
    if (!game.identifier.empty())
        engine::Application::SetIdentifier(game.identifier);
    if (!game.resourcesFolder.empty())
        engine::Resources::SetRoot(engine::Application::ContentPath(game.resourcesFolder));
    engine::Application::ClearQuit();
    if (window_)
        SetWindowIcon(*window_);
    // Texts are drawn with the DejaVu fonts (no window needed, so headless runs lay text out too).
    if (!engine::FontRasterizer::Current())
        platform::TtfFontRasterizer::InstallDefault();
    if (window_) {
        engine::Application::SetUrlOpener(platform::SdlSystem::OpenUrl);
    } else {
        engine::Application::SetUrlOpener([](const std::string& url) {
            engine::Debug::Log("OpenURL (headless, not opened): " + url);
            return true;
        });
    }
    // The store-side plugins: local ad network, gallery saver, rate dialog, haptics.
    platform::services::LocalServices::config().deviceHaptics = window_ != nullptr;
    // Runs between the haptics default and Install, so the game's hook can still change that
    // setting before the services go in.
    if (game.configureServices)
        game.configureServices();
    platform::services::LocalServices::Install();

    if (window_) {
        // Sized by the drawable area in pixels, which on a high-density display can be larger than
        // the window size asked for.
        renderer_ = MakeWindowRenderer(window_->drawableWidth(), window_->drawableHeight());
        if (!renderer_) {
            std::cerr << me << ": the renderer could not start (see " << data_ << "/log.txt)\n";
            return 1;
        }
        engine::Screen::Set(window_->drawableWidth(), window_->drawableHeight(), window_->dpi());
    } else {
        renderer_ = std::make_unique<platform::HeadlessRenderer>();
        engine::Screen::Set(opt.width, opt.height);
    }

    auto runtime = std::make_unique<engine::Runtime>();
    runtime->SetRenderBackend(renderer_.get());
    if (window_) {
        // The handler keeps plain pointers, so the window and renderer must stay in place for as
        // long as resizes can arrive.
        platform::SdlWindow* w = window_.get();
        engine::RenderBackend* r = renderer_.get();
        window_->SetResizeHandler([w, r](int width, int height) {
            engine::Screen::Set(width, height, w->dpi());
            r->Resize(width, height);
        });
    }
    if (game.registerScenes)
        game.registerScenes();
    // A scene chosen in the options wins over the game's own first scene.
    const std::string first = opt.firstScene.empty() ? game.firstScene : opt.firstScene;
    if (!runtime->HasScene(first)) {
        std::cerr << me << ": there is no scene named '" << engine::Printable(first) << "'\n";
        return 2;
    }
    runtime->LoadSceneNow(first);
    // Handed over only now: an unknown scene returns with runtime_ still empty, and the local
    // runtime is destroyed while the renderer it points to still exists.
    runtime_ = std::move(runtime);
    return 0;
}

}  // namespace runner
