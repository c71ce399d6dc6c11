#include "app/runner/BrowserHost.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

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
    // How long the last frames took to run, in milliseconds (the page's turneryFrameTimes()).
    std::vector<double> frameMs;
    std::size_t nextFrame = 0;
};
constexpr std::size_t kFramesKept = 600;

Run* current = nullptr;

// The page saves the data folder to IndexedDB (at once, or as soon as a save already going is done).
void SaveToBrowser() {
    EM_ASM({
        if (Module.turnerySave)
            Module.turnerySave();
    });
}

void AnimationFrame(void*) {
    if (!current)
        return;
    const double start = emscripten_get_now();
    const bool going = current->loop->Tick();
    if (current->loop->ranFrame()) {
        const double ms = emscripten_get_now() - start;
        if (current->frameMs.size() < kFramesKept)
            current->frameMs.push_back(ms);
        else
            current->frameMs[current->nextFrame] = ms;
        current->nextFrame = (current->nextFrame + 1) % kFramesKept;
    }
    if (going)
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
    current = new Run;
    current->boot = std::move(boot);
    current->loop = std::make_unique<FrameLoop>(*current->boot);
    EM_ASM({
        if (Module.turneryStarted)
            Module.turneryStarted();
    });
    // 0: at the display's own rate (requestAnimationFrame); main() goes on and returns.
    emscripten_set_main_loop_arg(&AnimationFrame, nullptr, 0, 0);
}

std::string BrowserHost::FrameTimesJson(bool reset) {
    if (!current || current->frameMs.empty())
        return nlohmann::json{{"frames", 0}}.dump();
    std::vector<double> ms = current->frameMs;
    if (reset) {
        current->frameMs.clear();
        current->nextFrame = 0;
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&ms](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    return nlohmann::json{{"frames", ms.size()}, {"median", at(0.5)}, {"p99", at(0.99)}, {"max", ms.back()}}
        .dump();
}

std::string BrowserHost::DumpJson() {
    if (!current)
        return "null";
    return SceneDump::Build(current->boot->runtime(), current->loop->now()).dump();
}

}  // namespace runner

// The page's turneryFrameTimes() reads this: how long the last frames took to run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* turnery_frame_times_json(int reset) {
    static std::string text;
    text = runner::BrowserHost::FrameTimesJson(reset != 0);
    return text.c_str();
}

// The page's turneryDump() reads this.
extern "C" EMSCRIPTEN_KEEPALIVE const char* turnery_dump_json() {
    static std::string text;
    text = runner::BrowserHost::DumpJson();
    return text.c_str();
}

#endif
