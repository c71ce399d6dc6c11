#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "audio/SoundManagerv2.h"
#include "engine/Application.h"
#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/services/Haptics.h"
#include "lathe/Cutter.h"
#include "lathe/MoveCutter.h"
#include "lathe/Wood.h"
#include "platform/headless/HeadlessAudio.h"
#include "screens/MyGameManager.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "support/RecordingAudio.h"
#include "support/TempDir.h"

namespace carving_testing {

// A runtime with fresh preferences, the recording audio, a counting haptics stand-in and a captured
// log. Frames last one physics step (0.02 s) unless a test says otherwise, so "one step" is exact.
class CarvingTest : public ::testing::Test {
protected:
    using Kind = platform::HeadlessAudio::Kind;
    static constexpr double kStep = 0.02;

    void SetUp() override {
        engine::PlayerPrefs::Open(prefs.str());
        audio = test_support::RecordingAudio::Install();
        haptics = std::make_shared<engine::services::Haptics>();
        engine::services::Haptics::Install(haptics);
        engine::services::Haptics::SetEnabled(true);
        engine::Screen::Set(540, 960);
        log.Clear();  // what the tests say is logged starts here
    }
    void TearDown() override {
        audio::SoundManager::Instance.reset();
        audio::SoundManagerv2::Instance.reset();
        screens::MyGameManager::Instance.reset();
        lathe::MoveCutter::moveCutter.reset();
        engine::services::Haptics::Install(nullptr);
        engine::AudioBackend::Install(nullptr);
    }

    // One frame of `dt` seconds, with `feed` giving the input of that frame.
    void Step(const std::function<void()>& feed = {}, double dt = kStep) { Stepper(dt).Step(feed); }
    void Run(double seconds, double dt = kStep) { Stepper(dt).Seconds(seconds); }
    // Frames of `dt` seconds, each with a new input frame first (as the backend's event pump does).
    test_support::FrameStepper Stepper(double dt) {
        return test_support::FrameStepper(rt, test_support::FrameStepper::Input::NewFrame, dt);
    }

    // ---- scene pieces ----

    engine::Camera* MakeCamera() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->transform()->localPosition = {0.0f, 0.0f, -10.0f};
        return go->AddComponent<engine::Camera>();
    }
    // The pointer held over the world point (x, y, 0).
    void HoldAt(float x, float y) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({x, y, 0.0f});
        engine::Input::MouseMove(s.x, s.y);
        engine::Input::MouseButton(0, true);
    }

    lathe::Wood* MakeWood(engine::Vector3 at = {}, engine::Vector2 size = {2.0f, 1.0f}) {
        engine::GameObject* go = engine::GameObject::Create("Wood");
        go->SetActive(false);  // the blank's size and materials are set before it wakes
        go->transform()->localPosition = at;
        auto* wood = go->AddComponent<lathe::Wood>();
        wood->Size = size;
        wood->MaterialIn = std::make_shared<engine::Material>(engine::ShaderKind::WoodInner);
        wood->MaterialOut = std::make_shared<engine::Material>(engine::ShaderKind::WoodOuter);
        go->SetActive(true);
        return wood;
    }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds = 3.0) {
        return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
    }
    // The chisel-sound service with `clips` cutting clips ("cut0", ...) and a "crack".
    audio::SoundManager* MakeSounds(int clips = 3, const std::string& name = "SoundManager") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* knife = go->AddComponent<engine::AudioSource>();
        knife->set_playOnAwake(false);
        knife->set_loop(true);
        auto* crack = go->AddComponent<engine::AudioSource>();
        crack->set_playOnAwake(false);
        crack->set_clip(Clip("crack", 0.8));
        auto* s = go->AddComponent<audio::SoundManager>();
        s->knifeSounds = knife;
        s->cuteSounds = crack;
        for (int i = 0; i < clips; ++i)
            s->knifeClips.push_back(Clip("cut" + std::to_string(i)));
        go->SetActive(true);
        return s;
    }
    // The sound registry with its switch: only the switch matters to the chisel sounds.
    audio::SoundManagerv2* MakeRegistry(bool soundOn = true) {
        engine::PlayerPrefs::SetInt("soundOpen", soundOn ? 1 : 0);
        return engine::GameObject::Create("SoundManagerv2")->AddComponent<audio::SoundManagerv2>();
    }
    screens::MyGameManager* MakeManager(std::vector<engine::Color> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}},
                                        std::shared_ptr<engine::GameObject> burst = nullptr) {
        auto* m = engine::GameObject::Create("GameManager")->AddComponent<screens::MyGameManager>();
        m->particleColorList = std::move(colours);
        m->explosionPrefab = std::move(burst);
        return m;
    }
    // A chisel template: the default body (0.5, 2) with `tip` on top.
    static std::shared_ptr<engine::GameObject> ChiselTemplate(lathe::Contour tip = {{0.0f, 3.0f}},
                                                              engine::Vector2 size = {0.5f, 2.0f}) {
        auto t = engine::GameObject::CreateTemplate("Chisel");
        auto* c = t->AddComponent<lathe::Cutter>();
        c->contour = std::move(tip);
        c->Size = size;
        c->MaterialChisel = std::make_shared<engine::Material>(engine::ShaderKind::Metal);
        return t;
    }
    lathe::MoveCutter* MakeControl(std::shared_ptr<engine::GameObject> shavings = nullptr) {
        auto* m = engine::GameObject::Create("Chisel Control")->AddComponent<lathe::MoveCutter>();
        m->PS_shavings = std::move(shavings);
        return m;
    }

    // ---- what was heard and felt ----

    int Count(Kind kind, const std::string& clip) {
        int n = 0;
        for (const auto& e : audio->events())
            if (e.kind == kind && e.clip == clip)
                ++n;
        return n;
    }
    int CountOn(Kind kind, const engine::AudioSource* source) {
        int n = 0;
        for (const auto& e : audio->events())
            if (e.kind == kind && source && e.voice == source->voice() && e.voice != 0)
                ++n;
        return n;
    }
    std::vector<std::string> PlayedClips(const engine::AudioSource* source) {
        std::vector<std::string> out;
        for (const auto& e : audio->events())
            if (e.kind == Kind::Play && source && e.voice == source->voice())
                out.push_back(e.clip);
        return out;
    }
    int impacts() const { return haptics->impacts(); }
    int vibrations() const { return haptics->vibrations(); }

    // Objects named `name` at the root of the active scene.
    static int RootsNamed(const std::string& name) {
        int n = 0;
        for (engine::GameObject* go : engine::Runtime::Current()->activeScene()->GetRootGameObjects())
            if (go->name() == name)
                ++n;
        return n;
    }

    test_support::TempDir prefs{"carving"};
    engine::Runtime rt;
    platform::HeadlessAudio* audio = nullptr;
    std::shared_ptr<engine::services::Haptics> haptics;
    // Information, warnings and errors (the haptics' debug lines are left out).
    test_support::LogCapture log{engine::Debug::Level::Info};
};

}  // namespace carving_testing
