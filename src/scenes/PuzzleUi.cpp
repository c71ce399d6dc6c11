/*
 * Finds the puzzle screen's parts in its layout and hands them to the game in two steps. Build
 * loads the layout, looks the parts up by path, sets a few properties in code and returns the
 * parts as references in a PuzzleUi. WireTo then copies those references into the fields of a
 * Game, which must exist by then. The two bars are not copied, since the scene gives them to the
 * board's view. Buttons get their press sound here but no click action.
 */
#include "scenes/PuzzleUi.h"

#include <string>

#include "engine/ui/UIFactory.h"
#include "engine/ui/UiLayout.h"
#include "puzzle/Game.h"
#include "puzzle/Msg.h"
#include "scenes/PressSound.h"

namespace scenes {

using engine::GameObject;
using engine::RectTransform;
using engine::UIFactory;

// The paths must match the names in the layout: pictures, icons and buttons are used as soon as
// they are looked up, so a part renamed there has to be renamed here as well.
PuzzleUi PuzzleUi::Build() {
    // The look and the places are in assets/ui/puzzle.json; here the parts are found and given sound.
    const engine::UiLayout layout = engine::UiLayout::Load("puzzle");
    UIFactory::CreateEventSystem();
    PuzzleUi ui;
    ui.topBar = layout.Get<RectTransform>("TopBar");
    ui.bottomBar = layout.Get<RectTransform>("BottomBar");
    ui.panelHelp = layout.GetObject("PanelHelp");
    ui.panelQuestClear = layout.GetObject("PanelQuestClear");
    ui.panelOK = layout.GetObject("PanelOK");
    ui.panelRate = layout.GetObject("PanelRate");
    ui.panelLoading = layout.GetObject("PanelLoading");
    ui.share = layout.GetObject("CanvasShareObj");
    ui.levelTitle = layout.Get<engine::Text>("TopBar/LevelTitle");
    ui.levelSize = layout.Get<engine::Text>("TopBar/LevelSize");
    ui.doneTitle = layout.Get<engine::Text>("PanelOK/Card/Level");
    ui.doneName = layout.Get<engine::Text>("PanelOK/Card/Name");
    ui.doneTime = layout.Get<engine::Text>("PanelOK/Card/Time");
    ui.helpTap = layout.Get<engine::Text>("PanelHelp/Card/Gestures/Tap/Text");
    ui.helpDrag = layout.Get<engine::Text>("PanelHelp/Card/Gestures/Drag/Text");
    ui.helpZoom = layout.Get<engine::Text>("PanelHelp/Card/Gestures/Zoom/Text");
    ui.hint = layout.Get<engine::Text>("BottomBar/Hint");

    engine::Image* view = layout.Get<engine::Image>("PanelOK/Card/PictureFrame/ImageView");
    // A level with unequal sides must not have its picture stretched to the frame, and with the
    // raycast off the picture takes no presses.
    view->preserveAspect = true;
    view->raycastTarget = false;
    view->cornerRadius = 0.0f;  // the picture's cells keep their square corners
    ui.imageView = view;
    engine::Image* fill = layout.Get<engine::Image>("PanelLoading/Card/Track/Fill");
    // fillAmount needs the Filled type to have an effect, so the two are set together; the bar
    // starts empty.
    fill->type = engine::Image::Type::Filled;
    fill->fillAmount = 0.0f;
    ui.loadingBar = fill;

    // The gesture pictures of the help, large enough to read at a glance.
    for (const char* g : {"Tap", "Drag", "Zoom"})
        layout.Get<engine::Text>(std::string("PanelHelp/Card/Gestures/") + g + "/Icon")->fontSize = 56;

    // Each button kept in PuzzleUi is fetched through here, so it gets a PressSound, which plays
    // its default "click" when the pointer goes down.
    auto button = [&layout](const char* path) {
        engine::Button* b = layout.Get<engine::Button>(path);
        b->gameObject()->AddComponent<PressSound>();
        return engine::Ref<engine::Button>(b);
    };
    ui.back = button("TopBar/B_Back");
    ui.clean = button("TopBar/B_Clean");
    ui.showHelp = button("TopBar/B_Show_Help");
    ui.undo = button("BottomBar/B_Undo");
    ui.redo = button("BottomBar/B_Redo");
    ui.check = button("BottomBar/B_Check");
    ui.mistakes = button("PanelHelp/Card/B_Mistakes");
    ui.mistakesLabel = ui.mistakes->gameObject()->GetComponentInChildren<engine::Text>(true);
    ui.backHelp = button("PanelHelp/Card/B_Back_Help");
    ui.questNo = button("PanelQuestClear/Card/B_Quest_No");
    ui.questYes = button("PanelQuestClear/Card/B_Quest_Yes");
    ui.backMenu = button("PanelOK/Card/B_Back_Menu");
    ui.next = button("PanelOK/Card/B_Next_LVL");
    ui.rateNo = button("PanelRate/Card/B_Rate_No");
    ui.rateYes = button("PanelRate/Card/B_Rate_Yes");

    // The message panel's behaviour sits beside the panel, so hiding the panel does not stop it.
    GameObject* msgObj = GameObject::Create("Msg", layout.root()->transform());
    // PuzzleUi keeps no reference to this behaviour and WireTo does not pass it on, so its panel
    // and text are set here.
    auto* msg = msgObj->AddComponent<puzzle::Msg>();
    msg->panel = layout.GetObject("MsgPanel");
    msg->text = layout.Get<engine::Text>("MsgPanel/Text");
    return ui;
}

// Only references are copied, so the Game works on the same objects as this struct. A new part
// meant for the game needs a line here as well as in Build.
void PuzzleUi::WireTo(puzzle::Game& g) const {
    g.PanelHelp = panelHelp;
    g.PanelQuestClear = panelQuestClear;
    g.PanelOK = panelOK;
    g.PanelRate = panelRate;
    g.PanelLoading = panelLoading;
    g.CanvasShareObj = share;
    g.ImageView = imageView;
    g.LoadingBar = loadingBar;
    g.LevelTitle = levelTitle;
    g.LevelSize = levelSize;
    g.DoneTitle = doneTitle;
    g.DoneName = doneName;
    g.DoneTime = doneTime;
    g.HelpTap = helpTap;
    g.HelpDrag = helpDrag;
    g.HelpZoom = helpZoom;
    g.HelpHint = hint;
    g.MistakesLabel = mistakesLabel;
    g.B_Check = check;
    g.B_Mistakes = mistakes;
    g.B_Back = back;
    g.B_Clean = clean;
    g.B_Quest_No = questNo;
    g.B_Quest_Yes = questYes;
    g.B_Rate_No = rateNo;
    g.B_Rate_Yes = rateYes;
    g.B_Show_Help = showHelp;
    g.B_Back_Help = backHelp;
    g.B_Back_Menu = backMenu;
    g.B_Next_LVL = next;
    g.B_Undo = undo;
    g.B_Redo = redo;
}

}  // namespace scenes
