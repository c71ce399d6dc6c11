#include "app/runner/BrowserHost.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "app/runner/Boot.h"
#include "app/runner/FrameLoop.h"
#include "app/runner/SceneDump.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/RuntimePlatform.h"

namespace runner {

namespace {

struct Run {
    std::unique_ptr<Boot> boot;
    std::unique_ptr<FrameLoop> loop;
};

Run* current = nullptr;

// The page saves the data folder to IndexedDB (at once, or as soon as a save already going is done).
void SaveToBrowser() {
    EM_ASM({
        if (Module.turnerySave)
            Module.turnerySave();
    });
}

void AnimationFrame(void*) {
    if (!current || current->loop->Tick())
        return;
    const int status = current->loop->Finish();
    emscripten_cancel_main_loop();
    delete current;
    current = nullptr;
    engine::Application::SetDataWrittenHandler({});
    SaveToBrowser();
    engine::Debug::Log("Runner - the game ended with status " + std::to_string(status));
    EM_ASM(
        {
            if (Module.turneryEnded)
                Module.turneryEnded($0);
        },
        status);
}

}  // namespace

void BrowserHost::Start(std::unique_ptr<Boot> boot) {
    engine::Application::SetPlatform(engine::RuntimePlatform::WebGLPlayer);
    engine::Application::SetDataWrittenHandler(&SaveToBrowser);
    current = new Run{std::move(boot), nullptr};
    current->loop = std::make_unique<FrameLoop>(*current->boot);
    EM_ASM({
        if (Module.turneryStarted)
            Module.turneryStarted();
    });
    // 0: at the display's own rate (requestAnimationFrame); main() goes on and returns.
    emscripten_set_main_loop_arg(&AnimationFrame, nullptr, 0, 0);
}

std::string BrowserHost::DumpJson() {
    if (!current)
        return "null";
    return SceneDump::Build(current->boot->runtime(), current->loop->now()).dump();
}

}  // namespace runner

// The page's turneryDump() reads this.
extern "C" EMSCRIPTEN_KEEPALIVE const char* turnery_dump_json() {
    static std::string text;
    text = runner::BrowserHost::DumpJson();
    return text.c_str();
}

#endif
