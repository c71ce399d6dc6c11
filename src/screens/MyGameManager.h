#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/RuntimePlatform.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace lathe {
class Wood;
}

namespace screens {

class Button_Cutter;
class myLoad;

// The carving screen's manager: the number of the chisel in use, each chisel's shavings colour and the
// burst shown when a piece breaks off. Whenever a chisel is chosen it hands the carving core what that
// chisel brings to the cut (the workpiece's cutting sound and burst, the control's shavings colour). It
// also runs the chisel choice (the highlight, locked chisels unlocked by a rewarded advertisement),
// widens the view on tablets, starts the music and carries the finished piece on to the showcase.
class MyGameManager : public engine::Behaviour {
    ENGINE_COMPONENT(MyGameManager)

public:
    // The manager of the current carving screen; a later carving screen's manager replaces it.
    static inline engine::Ref<MyGameManager> Instance;

    // The chisel in use: index of its cutting sound and of its shavings colour. From the first frame on
    // it names the installed chisel.
    std::int32_t selectKnife = 0;
    // Shavings colour per chisel number.
    std::vector<engine::Color> particleColorList;
    // The burst spawned where a piece breaks off.
    std::shared_ptr<engine::GameObject> explosionPrefab;

    // One animator per chisel button, in chisel-number order; each shares its object with the button
    // and its Button_Cutter.
    std::vector<engine::Ref<engine::Animator>> cutterButtons;
    // The workpiece of this screen.
    engine::Ref<lathe::Wood> wood;
    // The chisel waiting for a rewarded advertisement.
    std::int32_t selectLockId = 0;
    // The navigation of this screen.
    engine::Ref<myLoad> load;

    // A phone or a tablet: a screen whose longer side has 800 pixels or more, on Android or iOS, with a
    // diagonal of 6.5 inches or more at the reported density (a density of 0 counts as infinite).
    static bool IsTablet();
    // Leaves a copy of the piece on the lathe for the showcase to take (an object "Wood" that outlives
    // the scene); false when there is no piece.
    static bool CarryToShowcase(lathe::Wood* wood);
    static bool IsTablet(int width, int height, float dpi, engine::RuntimePlatform platform);
    static constexpr float kTabletFieldOfView = 45.0f;

    // A locked chisel was tapped: remember it and ask for a rewarded advertisement.
    void rewardKnifeSelect(int lockedId);
    // A rewarded advertisement was watched to the end: unlock, store and install the waiting chisel.
    void rewardFinishEvent();
    // Moves the highlight to chisel `knifeNo` (the previous one becomes pressable again).
    void selectedKnife(int knifeNo);
    // Carries a copy of the finished piece to the showcase.
    void nextButton();

    // The button of chisel `knifeId`, or null.
    Button_Cutter* ButtonOf(int knifeId) const;

    void Awake() override;
    void Start() override;
    void Report(nlohmann::json& entry) const override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool ValidKnife(int knifeNo) const;
    // Hands the chisel in use (selectKnife) to the workpiece and the chisel control.
    void PushChisel() const;
    // Installs the chisel the screen starts with: the first button marked to start selected whose chisel
    // is free to use, else the first free chisel.
    void InstallStartChisel();
};

}  // namespace screens
