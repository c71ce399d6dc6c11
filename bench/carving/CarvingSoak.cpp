// A long carving session without a window: the carving screen ("Game") as the game builds it, the
// recording audio, fixed 1/60 s frames, and a player who keeps dragging the chisel into the spinning
// blank at random (seeded, so every run is the same), lets go now and then, and gets a fresh blank
// every 20 seconds (the screen is loaded again). Reports the resident memory every game minute, its
// peak, and its growth after the first minute (goal: no more than 1 MB).
//
// Under AddressSanitizer (the dev preset) resident memory is no measure of a leak: freed blocks wait
// in the sanitizer's quarantine (256 MB by default) before they are reused, so resident memory climbs
// for a long time in a program that leaks nothing. There the verdict is taken on the bytes the
// program holds allocated (the sanitizer allocator's own count, quarantine excluded); resident memory
// is still printed, for information. The release preset measures resident memory itself.
//
//     carving_soak [--minutes M] [--benchmark_filter=REGEX]
//
// M minutes of game time (default 10). `./run bench FILTER` hands every benchmark program the filter;
// the soak runs only when the filter matches "CarvingSoak".

#include <stddef.h>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define CARVING_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARVING_SOAK_ASAN 1
#endif
#endif
#ifdef CARVING_SOAK_ASAN
// From the sanitizer runtime (its header ships with clang, not with every GCC).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioBackend.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "lathe/MoveCutter.h"
#include "lathe/Wood.h"
#include "platform/headless/HeadlessAudio.h"
#include "scenes/GameScene.h"
#include "support/FrameStepper.h"
#include "support/RecordingAudio.h"
#include "support/TempDir.h"

namespace {

// Resident memory now and at its peak, in kilobytes (from the kernel's accounting of this process).
long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

// What the verdict is taken on, in kilobytes: the live heap under AddressSanitizer, else resident memory.
long MeasuredKb() {
#ifdef CARVING_SOAK_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return StatusKb("VmRSS");
#endif
}

#ifdef CARVING_SOAK_ASAN
constexpr const char* kMeasured =
    "live heap (AddressSanitizer build: resident memory includes its quarantine)";
constexpr bool kHeapColumn = true;
#else
constexpr const char* kMeasured = "resident memory";
constexpr bool kHeapColumn = false;
#endif

}  // namespace

int main(int argc, char** argv) {
    double minutes = 10.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--minutes" && i + 1 < argc) {
            minutes = std::strtod(argv[++i], nullptr);
        } else if (a.rfind("--benchmark_filter=", 0) == 0) {
            const std::string filter = a.substr(std::strlen("--benchmark_filter="));
            bool match = false;
            try {
                match = std::regex_search("CarvingSoak", std::regex(filter));
            } catch (const std::regex_error&) {
                match = filter == "CarvingSoak";
            }
            if (!match)
                return 0;
        } else {
            std::fprintf(stderr, "usage: carving_soak [--minutes M] [--benchmark_filter=REGEX]\n");
            return 2;
        }
    }
    if (!(minutes > 0.0) || minutes > 600.0) {
        std::fprintf(stderr, "carving_soak: --minutes must be between 0 and 600\n");
        return 2;
    }

    // The game's surroundings, as a headless run sets them up (no log file, no preferences file kept).
    const test_support::TempDir data("carving-soak");
    engine::Debug::SetSink([](engine::Debug::Level level, std::string_view line) {
        if (level == engine::Debug::Level::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    engine::PlayerPrefs::Open(data.str());
    engine::Application::SetContentRoots(
        {std::string(TURNERY_BINARY_DIR) + "/assets", std::string(TURNERY_SOURCE_DIR) + "/assets"});
    // The headless audio records every call for tests; the soak drops the records once a game minute
    // so that only the game's own memory is measured.
    platform::HeadlessAudio* recorder = test_support::RecordingAudio::Install();
    engine::Screen::Set(540, 960);

    constexpr double kFrame = test_support::FrameStepper::kFrame;
    const long long frames = static_cast<long long>(minutes * 60.0 / kFrame + 0.5);
    std::mt19937 random(20241223u);
    std::uniform_real_distribution<float> along(-1.0f, 1.0f), depth(0.05f, 1.1f), hold(0.3f, 2.5f);

    long firstMinuteKb = -1, lastKb = -1;
    long long cuts = 0, pieces = 0, reloads = 0;
    std::printf("measured: %s\n", kMeasured);
    std::printf("minute  resident_kB  peak_kB%s\n", kHeapColumn ? "  live_heap_kB" : "");
    {
        engine::Runtime rt;
        scenes::GameScene::Register();
        rt.LoadSceneNow(scenes::GameScene::kName);
        test_support::FrameStepper stepper(rt, test_support::FrameStepper::Input::NewFrame);

        engine::Vector2 target{0.0f, 0.0f};
        double nextChange = 0.0, nextReload = 20.0;
        bool held = false;
        for (long long f = 1; f <= frames; ++f) {
            const double t = static_cast<double>(f) * kFrame;
            lathe::Wood* wood =
                lathe::MoveCutter::moveCutter ? lathe::MoveCutter::moveCutter->wood.get() : nullptr;
            engine::Camera* cam = engine::Camera::main();
            if (t >= nextChange && wood) {
                // A new aim: somewhere along the blank, from just below its surface to past the axis;
                // one drag in six ends with the pointer let go.
                const engine::Vector3 w = wood->transform()->position();
                const float tipY = w.y - wood->Size.y + depth(random) * wood->Size.y;
                target = {w.x + along(random) * wood->Size.x * 1.1f,
                          tipY - 0.9f - (lathe::MoveCutter::moveCutter->MaxY + 0.02f)};
                held = random() % 6 != 0;
                nextChange = t + hold(random);
            }
            const engine::Ref<lathe::Wood> live(wood);  // a reload during the frame takes the old one
            const std::size_t before = wood ? wood->contour.size() : 0;
            const auto revision = wood && wood->mesh ? wood->mesh->revision() : 0;
            stepper.Step([&] {
                if (cam) {
                    const engine::Vector3 s = cam->WorldToScreenPoint({target.x, target.y, 0.0f});
                    engine::Input::MouseMove(s.x, s.y);
                }
                engine::Input::MouseButton(0, held);
            });
            if (live && live->mesh && live->mesh->revision() != revision)
                ++cuts;
            if (live && live->contour.size() + 2 < before)
                ++pieces;  // roughly: a part-off drops the severed points at once
            if (t >= nextReload) {
                engine::SceneManager::LoadScene(scenes::GameScene::kName);
                nextReload += 20.0;
                ++reloads;
            }
            if (f % 3600 == 0) {
                recorder->ClearEvents();
                lastKb = MeasuredKb();
                if (f == 3600)
                    firstMinuteKb = lastKb;
                std::printf("%6lld  %11ld  %7ld", f / 3600, StatusKb("VmRSS"), StatusKb("VmHWM"));
                if (kHeapColumn)
                    std::printf("  %12ld", lastKb);
                std::printf("\n");
                std::fflush(stdout);
            }
        }
    }
    engine::AudioBackend::Install(nullptr);

    const long growth = firstMinuteKb >= 0 && lastKb >= 0 ? lastKb - firstMinuteKb : 0;
    std::printf("frames %lld, effective cuts %lld, part-offs (about) %lld, fresh blanks %lld\n", frames, cuts,
                pieces, reloads);
    std::printf(
        "peak resident %ld kB; growth of the %s after the first minute %ld kB (goal: at most 1024 kB) -> "
        "%s\n",
        StatusKb("VmHWM"), kMeasured, growth, growth <= 1024 ? "ok" : "TOO MUCH");
    return growth <= 1024 ? 0 : 1;
}
