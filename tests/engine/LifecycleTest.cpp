// The order in which the frame loop calls behaviours, within one frame and across frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "support/FrameStepper.h"

using namespace engine;
using test_support::FrameStepper;
// 60 of these make one second of game time, so a delay of 0.5 s is 30 frames.
constexpr double kFrame = FrameStepper::kFrame;

namespace {

// Shared by all recorders, so the order of entries is the order of calls across objects. It
// outlives a single test and is therefore cleared in SetUp.
std::vector<std::string> g_log;

// Writes "tag.Stage" for each callback. The tag is read at the moment of the call, so entries made
// before a test sets it carry the default "r". The onUpdate hook runs after the Update entry is
// written and lets a test act from inside the frame loop.
class Recorder : public Behaviour {
    ENGINE_COMPONENT(Recorder)
public:
    std::string tag = "r";
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_log.push_back(tag + ".FixedUpdate"); }
    void Update() override {
        g_log.push_back(tag + ".Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// Outside a scene builder, Awake and OnEnable run inside AddComponent, before the tag is set, so
// they are logged as "r.Awake" and "r.OnEnable".
Recorder* Make(const std::string& tag) {
    auto* r = GameObject::Create(tag)->AddComponent<Recorder>();
    r->tag = tag;
    return r;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Runtime rt;
};

TEST_F(Lifecycle, OneFrameRunsEachStageInOrder) {
    // The tag is set after AddComponent, so Awake/OnEnable at creation are logged with the default tag.
    Make("a");
    // Drops the two entries from creation, so that the comparison covers the frame alone.
    g_log.clear();
    rt.SetRenderCallback([] { g_log.push_back("render"); });
    rt.Frame(0.02);  // exactly one fixed step
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "render"}));
}

TEST_F(Lifecycle, AwakeAndOnEnableAtCreationStartBeforeTheFirstUpdateOnly) {
    Make("a");
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_log.clear();
    FrameStepper(rt).Frames(3);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.Start"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.Update"), 3);
    EXPECT_EQ(g_log.front(), "a.Start");
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    Recorder* spawner = Make("s");
    bool spawned = false;
    spawner->onUpdate = [&](Recorder&) {
        // Without this guard, a further child would be made in the second frame too.
        if (spawned)
            return;
        spawned = true;
        auto* child = GameObject::Create("c")->AddComponent<Recorder>();
        // The tag is set within the same callback, so a Start or Update that came too early would
        // be logged under "c" and be caught below.
        child->tag = "c";
    };
    rt.Frame(kFrame);
    // Awake and OnEnable ran at creation (default tag); no Start or Update for it this frame.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.Start"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.Update"), 0);
    g_log.clear();
    rt.Frame(kFrame);
    auto start = std::find(g_log.begin(), g_log.end(), "c.Start");
    auto update = std::find(g_log.begin(), g_log.end(), "c.Update");
    ASSERT_NE(start, g_log.end());
    ASSERT_NE(update, g_log.end());
    // Both iterators point into the same vector, which has not changed since they were taken, so
    // comparing them compares the order of the calls.
    EXPECT_LT(start, update);
}

TEST_F(Lifecycle, FixedStepsFollowGameTimeAndAStallIsBounded) {
    Recorder* r = Make("f");
    int fixed = 0;
    struct Counter : Behaviour {
        ENGINE_COMPONENT(Counter)
    public:
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    r->gameObject()->AddComponent<Counter>()->n = &fixed;
    FrameStepper(rt).Frames(60);  // one second
    // 60 frames of 1/60 s against a fixed step of 0.02 s give 50 steps, fewer than one per frame.
    EXPECT_EQ(fixed, 50);
    fixed = 0;
    rt.Frame(10.0);  // a ten-second stall
    // Unbounded, ten seconds would mean 500 steps. 16 to 18 steps cover 0.32 to 0.36 s, because
    // the frame's time is cut to maximumDeltaTime; the range leaves room for time carried over and
    // for rounding.
    EXPECT_LE(fixed, 18);
    EXPECT_GE(fixed, 16);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime);
}

TEST_F(Lifecycle, DeactivationDisablesAndReactivationEnables) {
    Recorder* r = Make("a");
    FrameStepper(rt).Frames(1);
    g_log.clear();
    r->gameObject()->SetActive(false);
    FrameStepper(rt).Frames(2);
    // The two frames while inactive add nothing: no Update, LateUpdate or FixedUpdate.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable"}));
    g_log.clear();
    r->gameObject()->SetActive(true);
    rt.Frame(kFrame);
    EXPECT_EQ(g_log.front(), "a.OnEnable");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.Start"), 0);  // Start runs once in a life
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    GameObject* go = GameObject::Create("later");
    go->SetActive(false);
    // On an inactive object AddComponent does not call Awake. The tag is therefore in place when
    // activation calls it, and the entries read "l." instead of "r.".
    go->AddComponent<Recorder>()->tag = "l";
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"l.Awake", "l.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndDelayedDestroyWaits) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    // The handles turn false when their object goes, so they can be tested after the destroy, when
    // the raw pointers a and b may no longer be used.
    Ref<GameObject> ha(a->gameObject()), hb(b->gameObject());
    FrameStepper(rt).Frames(1);
    g_log.clear();
    // The object asks for its own end in the middle of Update, yet must still be there at render.
    // It is gone only once Frame has returned.
    a->onUpdate = [](Recorder& self) { Destroy(self.gameObject()); };
    // Asked for after frame 1, so it falls due 30 frames later, at frame 31. The checks below look
    // after frame 30, when the object still lives, and after frame 32, when it is gone.
    Destroy(b->gameObject(), 0.5f);
    rt.SetRenderCallback([&] { g_log.push_back(ha ? "a alive at render" : "a gone at render"); });
    rt.Frame(kFrame);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "a alive at render"), g_log.end());
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "a.OnDestroy"), g_log.end());
    EXPECT_FALSE(ha);
    EXPECT_TRUE(hb);
    FrameStepper(rt).Frames(28);  // game time 0.5 s; the destroy is due at 0.5 s after it was asked for
    EXPECT_TRUE(hb);
    FrameStepper(rt).Frames(2);
    EXPECT_FALSE(hb);
}

TEST_F(Lifecycle, WeakHandlesKnowWhenComponentsAndChildrenAreGone) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    Recorder* rec = child->AddComponent<Recorder>();
    Ref<Recorder> hr(rec);
    Ref<GameObject> hc(child);
    // Destroying a component leaves its object in place, while destroying the parent further down
    // takes the child with it.
    Destroy(rec);
    rt.Frame(kFrame);
    EXPECT_FALSE(hr);
    EXPECT_TRUE(hc);
    EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);
    Destroy(parent);
    rt.Frame(kFrame);
    EXPECT_FALSE(hc);
    EXPECT_EQ(rt.activeScene()->rootCount(), 0);
}

TEST_F(Lifecycle, DontDestroyOnLoadKeepsObjectsAcrossLoadScene) {
    rt.RegisterScene("one", [] { Make("one"); });
    rt.RegisterScene("two", [] { Make("two"); });
    // LoadSceneNow switches before it returns, whereas SceneManager::LoadScene below only asks for
    // the switch.
    ASSERT_TRUE(rt.LoadSceneNow("one"));
    Recorder* keep = Make("keep");
    DontDestroyOnLoad(keep->gameObject());
    Ref<Recorder> hk(keep);
    // Follows the old scene's own recorder, to show that the load removes what was not marked to
    // be kept.
    Ref<Recorder> hone(rt.activeScene()->GetRootGameObjects()[0]->GetComponent<Recorder>());
    SceneManager::LoadScene("two");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "one");  // takes effect at the end of the frame
    rt.Frame(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "two");
    EXPECT_TRUE(hk);
    EXPECT_FALSE(hone);
    // The kept object does not take first place among the roots of the new scene.
    EXPECT_EQ(rt.activeScene()->GetRootGameObjects()[0]->name(), "two");
}

TEST_F(Lifecycle, SceneBuilderObjectsWakeAfterTheWholeSceneIsBuilt) {
    // A builder sets fields after AddComponent; Awake must already see them.
    std::string seenInAwake;
    struct Configured : Behaviour {
        ENGINE_COMPONENT(Configured)
    public:
        std::string setting = "unset";
        std::string* seen = nullptr;
        // Relies on seen being set already: had Awake run inside AddComponent, the pointer would
        // still be null here.
        void Awake() override { *seen = setting; }
    };
    // While a builder runs, Awake is held back until it returns. This differs from objects made
    // outside a builder, which wake inside AddComponent.
    rt.RegisterScene("s", [&] {
        auto* c = GameObject::Create("c")->AddComponent<Configured>();
        c->seen = &seenInAwake;
        c->setting = "from the builder";
    });
    rt.LoadSceneNow("s");
    EXPECT_EQ(seenInAwake, "from the builder");
}

TEST_F(Lifecycle, LoadSceneAsyncReportsProgressThenDone) {
    rt.RegisterScene("next", [] { Make("n"); });
    auto op = SceneManager::LoadSceneAsync("next");
    std::vector<float> progress;
    // The bound of ten frames makes a load that never finishes fail the test instead of hanging
    // it.
    for (int i = 0; i < 10 && !op->isDone(); ++i) {
        rt.Frame(kFrame);
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "next");
    // The load must spread over at least three frames, with a progress that never falls, begins
    // below 1 and ends at 1.
    EXPECT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(Lifecycle, UnknownSceneIsLoggedAndNothingChanges) {
    Make("stay");
    auto op = SceneManager::LoadSceneAsync("nowhere");
    rt.Frame(kFrame);
    // A name that is not registered still yields an operation, and it finishes, so code that waits
    // for it does not wait for ever.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(rt.activeScene()->rootCount(), 1);
}

TEST_F(Lifecycle, ObjectMadeInTheFrameOfALoadStartsFirstAndCanKeepItself) {
    // A click makes a carrier and asks for the next scene in the same Update; the carrier keeps
    // itself in its Start, which must run before the old scene goes.
    struct Carrier : Behaviour {
        ENGINE_COMPONENT(Carrier)
    public:
        void Start() override { DontDestroyOnLoad(gameObject()); }
    };
    rt.RegisterScene("one", [] { Make("one"); });
    rt.RegisterScene("two", [] { Make("two"); });
    ASSERT_TRUE(rt.LoadSceneNow("one"));
    Ref<Carrier> carrier;
    Recorder* clicker = rt.activeScene()->GetRootGameObjects()[0]->GetComponent<Recorder>();
    rt.Frame(kFrame);
    clicker->onUpdate = [&carrier](Recorder& r) {
        r.onUpdate = nullptr;
        carrier = GameObject::Create("carrier")->AddComponent<Carrier>();
        SceneManager::LoadScene("two");
    };
    // An object made during Update normally starts in the next frame. Here the old scene goes at
    // the end of this one, so the carrier's Start has to come earlier, or it would be destroyed
    // before it could keep itself.
    rt.Frame(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "two");
    ASSERT_TRUE(carrier);
    // Being alive is not enough: the carrier must have moved to the persistent scene, which is the
    // work of its Start.
    EXPECT_EQ(carrier->gameObject()->scene(), rt.persistentScene());
}

TEST_F(Lifecycle, ALaterLoadReplacesARunningAsyncLoadAndFinishesItsOperation) {
    rt.RegisterScene("first", [] { Make("first"); });
    rt.RegisterScene("second", [] { Make("second"); });
    struct Case {
        const char* name;
        bool secondAsync;
    };
    // The replacing load is tried in both forms, since only the async one hands back an operation
    // of its own.
    for (const Case& c : {Case{"then async", true}, Case{"then plain", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rt.LoadSceneNow("first"));
        auto firstOp = SceneManager::LoadSceneAsync("first");
        rt.Frame(kFrame);
        // The first load must still be running here, otherwise there would be nothing to replace.
        ASSERT_FALSE(firstOp->isDone());
        std::shared_ptr<AsyncOperation> secondOp;
        if (c.secondAsync)
            secondOp = SceneManager::LoadSceneAsync("second");
        else
            SceneManager::LoadScene("second");
        // Waits on the replaced operation, not on the new one: whoever waits for the first load
        // must be released although its scene never arrives.
        for (int i = 0; i < 10 && !firstOp->isDone(); ++i)
            rt.Frame(kFrame);
        EXPECT_TRUE(firstOp->isDone());
        // The replaced operation ends like a completed one, with progress 1, so done does not mean
        // that the scene it named is active.
        EXPECT_FLOAT_EQ(firstOp->progress(), 1.0f);
        if (secondOp) {
            EXPECT_TRUE(secondOp->isDone());
        }
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "second");
        // Nothing is left pending: the next frames keep the scene.
        rt.Frame(kFrame);
        // One frame would not be enough: an async load spreads over several, so a leftover load of
        // "first" could take over only later.
        rt.Frame(kFrame);
        rt.Frame(kFrame);
        rt.Frame(kFrame);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "second");
    }
}

}  // namespace
