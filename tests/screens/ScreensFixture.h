/*
 * Extends the carving fixture for tests of the carving screen. SetUp puts fake ad services behind
 * the engine's service slots, and TearDown clears them together with the two static instances, so
 * no test inherits another's state. A test calls BuildScreen itself; until then the raw pointers
 * are null and the helpers below it must not be used. Chisel i holds the same index in the specs,
 * in buttons, in manager->cutterButtons and as its knifeId, which lets the helpers look up a
 * button and its animator by one number.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ads/FakeAds.h"
#include "carving/CarvingFixture.h"
#include "engine/Animator.h"
#include "engine/services/Advertising.h"
#include "engine/services/MobileAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "screens/Button_Cutter.h"
#include "screens/CarvingUndo.h"
#include "screens/MyGameManager.h"
#include "screens/myLoad.h"
#include "screens/woodObject.h"

namespace screens_testing {

// The carving test's runtime plus a scripted advertising package, and a small carving screen: camera,
// sound registry, chisel sounds, workpiece, chisel control, manager with its navigation, ad controller
// and one chisel button per tip (each with its animator, icon and lock).
class ScreensTest : public carving_testing::CarvingTest {
protected:
    struct ChiselSpec {
        bool locked = false;
        bool isSelect = false;
        float tipHeight = 3.0f;  // the tip's apex above the body: each chisel its own outline
    };

    void SetUp() override {
        CarvingTest::SetUp();
        // The fakes go in after the base runtime exists and before a test can create an
        // AdController.
        engine::services::Advertising::Install(package);
        engine::services::MobileAds::Install(std::make_shared<ads_testing::FakeMobileAds>());
    }
    void TearDown() override {
        // These instances are static and would outlast the test, so they are dropped while the
        // runtime is still up.
        screens::woodObject::Instance.reset();
        ads::AdController::Instance.reset();
        engine::services::Advertising::Install(nullptr);
        engine::services::MobileAds::Install(nullptr);
        CarvingTest::TearDown();
    }

    // The carving screen with these chisels (default: 0 free and selected, 1 free, 2 and 3 locked).
    void BuildScreen(std::vector<ChiselSpec> specs = {{false, true, 3.0f},
                                                      {false, false, 2.9f},
                                                      {true, false, 2.8f},
                                                      {true, false, 2.7f}}) {
        MakeCamera();
        MakeRegistry(true);
        MakeSounds(static_cast<int>(specs.size()));
        wood = MakeWood({0.0f, 1.6f, 0.0f});
        control = MakeControl();
        ads = engine::GameObject::Create("Ads")->AddComponent<ads::AdController>();
        load = engine::GameObject::Create("Load")->AddComponent<screens::myLoad>();
        // One colour per chisel, told apart by red alone: chisel 0 has 0.0, chisel 3 has about
        // 0.3.
        std::vector<engine::Color> colours;
        for (std::size_t i = 0; i < specs.size(); ++i)
            colours.push_back({0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f});
        manager = MakeManager(colours);
        manager->wood = wood;
        manager->load = load;
        // The listener holds an engine::Ref and tests it before use, so a reward arriving after
        // the manager is destroyed does nothing.
        ads->rewardFinish.AddListener([m = engine::Ref<screens::MyGameManager>(manager)] {
            if (m)
                m->rewardFinishEvent();
        });

        engine::GameObject* canvas = engine::UIFactory::CreateCanvas("Canvas");
        for (std::size_t i = 0; i < specs.size(); ++i) {
            engine::Button* b = engine::UIFactory::CreateButton(
                canvas->transform(), "Chisel" + std::to_string(i), "", {96.0f, 96.0f});
            auto* animator = b->gameObject()->AddComponent<engine::Animator>();
            // Both states scale the button evenly: selected grows to 1.15, unselected returns to
            // 1.0. State() reports which one is current.
            for (auto [name, size] : {std::pair{"Select", 1.15f}, std::pair{"Unselect", 1.0f}}) {
                engine::Animator::State state;
                state.name = name;
                state.scale = engine::Vector3{size, size, 1.0f};
                animator->AddState(state);
            }
            engine::Image* icon =
                engine::UIFactory::CreateImage(b->transform(), "Icon", nullptr, {64.0f, 64.0f});
            icon->color = {0.8f, 0.4f, 0.2f, 1.0f};
            engine::Image* lock =
                engine::UIFactory::CreateImage(b->transform(), "Lock", nullptr, {32.0f, 32.0f});
            // The lock starts hidden even for a locked chisel, so LockShown is true only once
            // other code has switched it on.
            lock->gameObject()->SetActive(false);
            auto* cutter = b->gameObject()->AddComponent<screens::Button_Cutter>();
            cutter->knifeId = static_cast<int>(i);
            cutter->locked = specs[i].locked;
            cutter->isSelect = specs[i].isSelect;
            cutter->knifeImage = icon;
            cutter->lockedImage = lock;
            // The one contour point carries the spec's tip height, so InstalledTip can tell which
            // chisel is installed: 2.9 means chisel 1 of the defaults.
            cutter->prefab = ChiselTemplate({{0.0f, specs[i].tipHeight}});
            manager->cutterButtons.push_back(animator);
            buttons.push_back(cutter);
        }
        undo = engine::GameObject::Create("Undo")->AddComponent<screens::CarvingUndo>();
        undo->wood = wood;
    }

    // The tip apex height of the chisel in the control (-1 when none).
    float InstalledTip() const {
        // The apex is read from the last contour point; a missing cutter and an empty contour both
        // give -1, which matches none of the default heights.
        lathe::Cutter* c = control->cutter.get();
        return c && !c->contour.empty() ? c->contour.back().y : -1.0f;
    }
    bool LockShown(int i) const {
        return buttons[static_cast<std::size_t>(i)]->lockedImage->gameObject()->activeSelf();
    }
    float IconAlpha(int i) const { return buttons[static_cast<std::size_t>(i)]->knifeImage->color.a; }
    bool Pressable(int i) const { return buttons[static_cast<std::size_t>(i)]->button->interactable(); }
    std::string State(int i) const {
        return manager->cutterButtons[static_cast<std::size_t>(i)]->currentStateName();
    }

    std::shared_ptr<ads_testing::FakeAdvertising> package = std::make_shared<ads_testing::FakeAdvertising>();
    lathe::Wood* wood = nullptr;
    lathe::MoveCutter* control = nullptr;
    ads::AdController* ads = nullptr;
    screens::myLoad* load = nullptr;
    screens::MyGameManager* manager = nullptr;
    screens::CarvingUndo* undo = nullptr;
    std::vector<screens::Button_Cutter*> buttons;
};

}  // namespace screens_testing
