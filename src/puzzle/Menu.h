#pragma once

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace puzzle {

// The puzzle's level menu: two tabs (every level, the levels in progress), the question whether to
// continue or restart a level already played, and the loading of the chosen level behind a loading
// panel. The tiles reach it through `instance`.
class Menu : public engine::Behaviour {
    ENGINE_COMPONENT(Menu)

public:
    static inline engine::Ref<Menu> instance;
    static Menu* getInstance() { return instance.get(); }

    engine::Ref<engine::GameObject> PanelQuest;
    engine::Ref<engine::GameObject> PanelLoading;
    engine::Ref<engine::Button> Tab01, Tab02;
    engine::Ref<engine::RectTransform> RectTab01, RectTab02;
    engine::Ref<engine::Transform> Bottom01, Bottom02;
    std::int32_t SelI = -1;  // the level the question panel asks about; -1: none
    engine::Ref<engine::Button> BContinue, BRestart, BBack;

    // Optional parts: the question panel's title, note and picture of the level, the loading panel's
    // bar (its width follows the progress), and the two tabs' pictures, tinted chosen or not.
    engine::Ref<engine::Text> QuestTitle, QuestNote;
    engine::Ref<engine::Image> QuestImage;
    engine::Ref<engine::RectTransform> LoadingFill;
    engine::Ref<engine::Image> TabImage01, TabImage02;
    // The two tabs' lists, whose scroll the menu keeps across a level, and the header's count of
    // solved levels ("6 / 48 solved").
    engine::Ref<engine::ScrollRect> List01, List02;
    engine::Ref<engine::Text> SolvedLabel;
    engine::Color tabChosen{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color tabOther{0.85f, 0.8f, 0.74f, 1.0f};

    // A tile of level `I` was pressed: a new level opens at once, another one asks first.
    void LoadGameQuestion(int I);
    // Opens level `I`: the loading panel, "Level" := I, and the settings' loader on "Game". Once per
    // visit of the menu; a level that does not exist is refused.
    void LoadGame(int I);
    // Closes the continue-or-restart question, as its Back button does (not while a level loads).
    void CloseQuestion();

    bool loading() const { return loading_; }
    // Whether the second tab is the one shown.
    bool secondTabShown() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Report(nlohmann::json& entry) const override;

private:
    void ChooseTab(bool first);
    void ShowTabLooks();
    void SetLoadingFill(float fraction);
    // Keeps the tab and the lists' scroll in the level settings, or brings them back.
    void KeepPlace();
    void RestorePlace();
    int restoreFrames_ = 0;  // frames left in which the lists are put back where they were

    bool loading_ = false;
    float loadingTime_ = 0.0f;
    float loadProgress_ = 0.0f;  // 0..1 from the loader
    std::function<void(float)> progressCall_;
};

}  // namespace puzzle
