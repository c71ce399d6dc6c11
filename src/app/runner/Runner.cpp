#include "app/runner/Runner.h"

#include <memory>

#include "app/runner/Boot.h"
#include "app/runner/BrowserHost.h"
#include "app/runner/FrameLoop.h"

namespace runner {

int Runner::Main(const GameInfo& game, int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
#ifdef __EMSCRIPTEN__
    // The page's animation frames drive the game from here on; main() returns to the browser.
    int status = 0;
    std::unique_ptr<Boot> boot = Boot::Start(game, args, status);
    if (!boot)
        return status;
    BrowserHost::Start(std::move(boot));
    return 0;
#else
    return Run(game, args);
#endif
}

int Runner::Run(const GameInfo& game, const std::vector<std::string>& args) {
    int status = 0;
    std::unique_ptr<Boot> boot = Boot::Start(game, args, status);
    if (!boot)
        return status;
    FrameLoop loop(*boot);
    return loop.Run();
}

}  // namespace runner
