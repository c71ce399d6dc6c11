// Routines on the fixed clock: when they resume, and that they end with their object.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/NextFrame.h"
#include "engine/RenderBackend.h"
#include "engine/Runtime.h"
#include "engine/ScreenCapture.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/WaitForEndOfFrame.h"
#include "engine/WaitForSeconds.h"
#include "engine/WaitUntil.h"
#include "support/FrameStepper.h"

using namespace engine;
using test_support::FrameStepper;
constexpr double kFrame = FrameStepper::kFrame;

namespace {

// Has no callbacks of its own. It serves as the behaviour on which the tests start routines, so
// that a routine's life can be tied to an object.
struct Host : Behaviour {
    ENGINE_COMPONENT(Host)
public:
    std::vector<std::string>* log = nullptr;
};

Coroutine WaitThenMark(float seconds, long long* resumedFrame) {
    co_await WaitForSeconds{seconds};
    *resumedFrame = Time::frameCount();
}

// Each entry holds the stage and the frame number, so the log shows both the order and whether two
// stages fell into the same frame.
Coroutine Steps(std::vector<std::string>* log) {
    log->push_back("begin@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    log->push_back("next@" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    log->push_back("eof@" + std::to_string(Time::frameCount()));
}

// Counts before it waits, so starting it adds one at once and each later resume adds one more. The
// tick counts in the tests below follow from this.
Coroutine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

class Routines : public ::testing::Test {
protected:
    Runtime rt;
    // Members are built in the order they are declared, so the runtime already exists when this
    // object is created.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// A renderer whose frames are one grey level, the frame number.
struct CountingBackend : RenderBackend {
    int drawn = 0;
    bool hasFrames = true;
    void RenderFrame() override { ++drawn; }
    // When there is no frame, out is left untouched, which lets a test tell a refused read from a
    // successful one by the texture's size.
    bool CaptureFrame(Texture2D& out) override {
        if (!hasFrames)
            return false;
        out = Texture2D(2, 1, TextureFormat::RGB24);
        const auto v = static_cast<std::uint8_t>(drawn);
        out.SetPixel32(0, 0, Color32{v, v, v, 255});
        out.SetPixel32(1, 0, Color32{v, v, v, 255});
        return true;
    }
    void Resize(int, int) override {}
};

Coroutine ShootAtEndOfFrame(std::vector<int>* greys) {
    for (int i = 0; i < 2; ++i) {
        co_await WaitForEndOfFrame{};
        Texture2D shot(1, 1);
        // The pixel at x = 1 exists only after a successful read has replaced the 1x1 texture with
        // the 2x1 frame, so a failed read logs -1 instead of touching it.
        greys->push_back(ScreenCapture::ReadFrame(shot) ? shot.GetPixel32(1, 0).r : -1);
    }
}

TEST_F(Routines, ScreenIsReadAtTheEndOfTheFrameJustDrawnAndOnlyThere) {
    CountingBackend backend;
    std::vector<int> greys;
    host->StartCoroutine(ShootAtEndOfFrame(&greys));
    rt.Frame(kFrame);  // no renderer: nothing to read
    rt.SetRenderBackend(&backend);
    rt.Frame(kFrame);
    EXPECT_EQ(backend.drawn, 1);
    // The first frame had no renderer and gives -1. The second was drawn once before the routine
    // resumed, so its grey is 1; a read ahead of the drawing would have given 0.
    EXPECT_EQ(greys, (std::vector<int>{-1, 1}));
    Texture2D outside(1, 1);
    EXPECT_FALSE(ScreenCapture::ReadFrame(outside));  // between frames
    // Still one pixel wide, so the refused read did not replace the texture.
    EXPECT_EQ(outside.width(), 1);
    greys.clear();
    backend.hasFrames = false;  // a run without a window
    host->StartCoroutine(ShootAtEndOfFrame(&greys));
    rt.Frame(kFrame);
    EXPECT_EQ(greys, (std::vector<int>{-1}));
}

TEST_F(Routines, WaitForSecondsResumesInTheFrameThatReachesTheTime) {
    long long resumed = -1;
    host->StartCoroutine(WaitThenMark(0.2f, &resumed));  // started at time 0
    // 0.2 s is 12 frames of 1/60 s. After 11 frames the clock stands at about 0.183 s, so the
    // routine must still wait.
    FrameStepper(rt).Frames(11);
    EXPECT_EQ(resumed, -1);
    rt.Frame(kFrame);  // frame 12: game time 0.2
    EXPECT_EQ(resumed, 12);
}

TEST_F(Routines, RunsAtOnceToItsFirstWaitThenNextFrameThenEndOfFrame) {
    std::vector<std::string> log;
    rt.SetRenderCallback([&] { log.push_back("render@" + std::to_string(Time::frameCount())); });
    rt.Frame(kFrame);
    host->StartCoroutine(Steps(&log));
    // The routine started between frames, so its first part ran inside StartCoroutine while the
    // frame count was still 1.
    EXPECT_EQ(log, (std::vector<std::string>{"render@1", "begin@1"}));
    rt.Frame(kFrame);
    // Both waits end in frame 2: NextFrame resumes ahead of the render callback and
    // WaitForEndOfFrame after it.
    EXPECT_EQ(log, (std::vector<std::string>{"render@1", "begin@1", "next@2", "render@2", "eof@2"}));
}

TEST_F(Routines, EndWithTheirObjectAndStopOnDeactivation) {
    int ticks = 0;
    host->StartCoroutine(Forever(&ticks));
    FrameStepper(rt).Frames(3);
    // One tick from the start and one for each of the three frames.
    EXPECT_EQ(ticks, 4);
    host->gameObject()->SetActive(false);
    FrameStepper(rt).Frames(3);
    EXPECT_EQ(ticks, 4);
    host->gameObject()->SetActive(true);
    // The first routine does not come back with its object. The new one makes 5 at its start and 6
    // after one frame; had the old one lived on, the count would be 7.
    host->StartCoroutine(Forever(&ticks));
    FrameStepper(rt).Frames(1);
    EXPECT_EQ(ticks, 6);
    Destroy(host->gameObject());
    FrameStepper(rt).Frames(3);
    EXPECT_EQ(ticks, 7);  // the frame of the destroy still resumed it once
}

TEST_F(Routines, DisabledBehaviourKeepsItsRoutines) {
    int ticks = 0;
    host->StartCoroutine(Forever(&ticks));
    host->set_enabled(false);
    FrameStepper(rt).Frames(2);
    // One tick at the start plus two frames. Disabling the behaviour, unlike deactivating its
    // object, does not stop the routine.
    EXPECT_EQ(ticks, 3);
}

TEST_F(Routines, StopCoroutineAndAwaitingAnotherRoutine) {
    int ticks = 0;
    CoroutineHandle h = host->StartCoroutine(Forever(&ticks));
    host->StopCoroutine(h);
    FrameStepper(rt).Frames(2);
    // The single tick is from the start itself; stopping prevents every later resume.
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(h.done());

    long long inner = -1, outerAfter = -1;
    // Everything comes in as a parameter because parameters are copied into the coroutine's own
    // frame, while captures would stay in the lambda object.
    auto outer = [](Host* self, long long* in, long long* after) -> Coroutine {
        co_await self->StartCoroutine(WaitThenMark(0.1f, in));
        *after = Time::frameCount();
    };
    host->StartCoroutine(outer(host, &inner, &outerAfter));
    // The inner wait of 0.1 s takes 6 frames, so 10 leave room for the outer routine to go on
    // after it.
    FrameStepper(rt).Frames(10);
    EXPECT_GT(inner, 0);
    EXPECT_GE(outerAfter, inner);
}

TEST_F(Routines, InvokeCallsOnceAfterTheDelayAndCancelInvokeStopsIt) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.5f);
    EXPECT_TRUE(host->IsInvoking());
    // 0.5 s is 30 frames: nothing may happen after 29, and 31 must show exactly one call.
    FrameStepper(rt).Frames(29);
    EXPECT_EQ(calls, 0);
    FrameStepper(rt).Frames(2);
    EXPECT_EQ(calls, 1);
    host->Invoke([&] { ++calls; }, 0.1f);
    host->CancelInvoke();
    // The cancelled call was due after 6 frames, so 20 would have shown it.
    FrameStepper(rt).Frames(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, WaitUntilResumesWhenTheConditionHolds) {
    bool flag = false;
    bool resumed = false;
    auto r = [](bool* f, bool* out) -> Coroutine {
        co_await WaitUntil{[f] { return *f; }};
        *out = true;
    };
    host->StartCoroutine(r(&flag, &resumed));
    FrameStepper(rt).Frames(3);
    EXPECT_FALSE(resumed);
    flag = true;
    // The condition is looked at again in each frame, so one frame after the flag changes is
    // enough.
    FrameStepper(rt).Frames(1);
    EXPECT_TRUE(resumed);
}

TEST_F(Routines, InactiveObjectCannotStartOne) {
    host->gameObject()->SetActive(false);
    int ticks = 0;
    CoroutineHandle h = host->StartCoroutine(Forever(&ticks));
    // The routine does not run even to its first wait, and the handle that comes back already
    // counts as done.
    EXPECT_TRUE(h.done());
    EXPECT_EQ(ticks, 0);
}

}  // namespace
