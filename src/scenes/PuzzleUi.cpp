#include "scenes/PuzzleUi.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "puzzle/Game.h"
#include "puzzle/Msg.h"
#include "scenes/PressSound.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UIFactory;
using engine::Vector2;

namespace {

constexpr Color kBar{0.145f, 0.18f, 0.235f, 0.97f};
constexpr Color kCard{0.985f, 0.972f, 0.945f, 1.0f};
constexpr Color kInk{0.184f, 0.227f, 0.29f, 1.0f};
constexpr Color kMuted{0.42f, 0.46f, 0.52f, 1.0f};
constexpr Color kAccent{0.98f, 0.62f, 0.2f, 1.0f};
constexpr Color kSecondary{0.33f, 0.42f, 0.53f, 1.0f};
constexpr Color kVeil{0.05f, 0.07f, 0.1f, 0.62f};

engine::Button* MakeButton(engine::Transform* parent, const char* name, const std::string& label,
                           Vector2 size, Color color = kAccent) {
    engine::Button* b = UIFactory::CreateButton(parent, name, label, size);
    if (auto* img = b->GetComponent<engine::Image>())
        img->color = color;
    b->gameObject()->AddComponent<PressSound>();
    return b;
}

engine::Text* MakeText(engine::Transform* parent, const char* name, const std::string& text, Vector2 size,
                       int fontSize, Color color, bool bold = false,
                       TextAnchor align = TextAnchor::MiddleCenter) {
    engine::Text* t = UIFactory::CreateText(parent, name, text, size, fontSize, align);
    t->color = color;
    t->bold = bold;
    return t;
}

// A full-screen veil that takes every press, with a centred card on it; returns the card.
engine::Image* Panel(engine::Transform* canvas, const char* name, Vector2 cardSize, GameObject*& root) {
    engine::Image* veil = UIFactory::CreatePanel(canvas, name, {0.0f, 0.0f});
    veil->color = kVeil;
    veil->cornerRadius = 0.0f;
    veil->shadowColor = Color::clear();
    RectTransform::Of(veil->gameObject())->Stretch();
    engine::Image* card = UIFactory::CreatePanel(veil->transform(), "Card", cardSize);
    card->color = kCard;
    card->cornerRadius = 28.0f;
    root = veil->gameObject();
    return card;
}

void Place(engine::Component* c, Vector2 anchor, Vector2 pos, Vector2 size) {
    RectTransform::Of(c->gameObject())->Place(anchor, pos, size);
}

}  // namespace

PuzzleUi PuzzleUi::Build() {
    PuzzleUi ui;
    GameObject* canvasObj = UIFactory::CreateCanvas("Canvas", {540.0f, 960.0f}, 1.0f);
    UIFactory::CreateEventSystem();
    engine::Transform* canvas = canvasObj->transform();

    // Top bar: back to the levels, the level's name and size, clear and help.
    engine::Image* top = UIFactory::CreatePanel(canvas, "TopBar", {0.0f, 0.0f});
    top->color = kBar;
    top->cornerRadius = 0.0f;
    RectTransform* topRt = RectTransform::Of(top->gameObject());
    topRt->anchorMin = {0.0f, 1.0f};
    topRt->anchorMax = {1.0f, 1.0f};
    topRt->pivot = {0.5f, 1.0f};
    topRt->sizeDelta = {0.0f, 100.0f};
    topRt->set_anchoredPosition({0.0f, 0.0f});
    ui.topBar = topRt;
    ui.back = MakeButton(top->transform(), "B_Back", "\u2190 Levels", {150.0f, 64.0f}, kSecondary);
    Place(ui.back.get(), {0.0f, 0.5f}, {16.0f, 0.0f}, {150.0f, 64.0f});
    ui.levelTitle =
        MakeText(top->transform(), "LevelTitle", "Level", {200.0f, 44.0f}, 30, Color::white(), true);
    Place(ui.levelTitle.get(), {0.5f, 0.5f}, {0.0f, 14.0f}, {200.0f, 44.0f});
    ui.levelSize =
        MakeText(top->transform(), "LevelSize", "", {200.0f, 30.0f}, 20, {0.75f, 0.8f, 0.86f, 1.0f});
    Place(ui.levelSize.get(), {0.5f, 0.5f}, {0.0f, -22.0f}, {200.0f, 30.0f});
    ui.showHelp = MakeButton(top->transform(), "B_Show_Help", "?", {64.0f, 64.0f}, kSecondary);
    Place(ui.showHelp.get(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {64.0f, 64.0f});
    ui.clean = MakeButton(top->transform(), "B_Clean", "\u21ba", {64.0f, 64.0f}, kSecondary);
    Place(ui.clean.get(), {1.0f, 0.5f}, {-92.0f, 0.0f}, {64.0f, 64.0f});

    // Bottom bar: undo, redo and the gestures in a line.
    engine::Image* bottom = UIFactory::CreatePanel(canvas, "BottomBar", {0.0f, 0.0f});
    bottom->color = kBar;
    bottom->cornerRadius = 0.0f;
    RectTransform* bottomRt = RectTransform::Of(bottom->gameObject());
    bottomRt->anchorMin = {0.0f, 0.0f};
    bottomRt->anchorMax = {1.0f, 0.0f};
    bottomRt->pivot = {0.5f, 0.0f};
    bottomRt->sizeDelta = {0.0f, 96.0f};
    bottomRt->set_anchoredPosition({0.0f, 0.0f});
    ui.bottomBar = bottomRt;
    ui.undo = MakeButton(bottom->transform(), "B_Undo", "\u21b6 Undo", {140.0f, 60.0f}, kSecondary);
    Place(ui.undo.get(), {0.0f, 0.5f}, {16.0f, 0.0f}, {140.0f, 60.0f});
    ui.redo = MakeButton(bottom->transform(), "B_Redo", "Redo \u21b7", {140.0f, 60.0f}, kSecondary);
    Place(ui.redo.get(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {140.0f, 60.0f});
    engine::Text* hint =
        MakeText(bottom->transform(), "Hint", "Tap to fill \u00b7 hold and drag to paint a line",
                 {200.0f, 64.0f}, 18, {0.75f, 0.8f, 0.86f, 1.0f});
    Place(hint, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 64.0f});

    // Help: how to play, with the three gestures.
    GameObject* help = nullptr;
    engine::Image* helpCard = Panel(canvas, "PanelHelp", {480.0f, 640.0f}, help);
    ui.panelHelp = help;
    engine::Text* helpTitle =
        MakeText(helpCard->transform(), "Title", "How to play", {420.0f, 56.0f}, 38, kInk, true);
    Place(helpTitle, {0.5f, 1.0f}, {0.0f, -28.0f}, {420.0f, 56.0f});
    engine::Text* helpBody =
        MakeText(helpCard->transform(), "Body",
                 "Each number is a run of filled cells in its row or column, in order. Fill the cells the "
                 "numbers call for and the picture appears.",
                 {420.0f, 120.0f}, 22, kMuted);
    Place(helpBody, {0.5f, 1.0f}, {0.0f, -92.0f}, {420.0f, 120.0f});
    const char* gestures[][2] = {
        {"Tap", "fill a cell; tap again to cross it out, once more to clear it"},
        {"Hold + drag", "paint the whole row or column you drag along"},
        {"Pinch / wheel", "zoom in and out; drag to move the board"},
    };
    float y = -232.0f;
    for (const auto& g : gestures) {
        engine::Image* chip = UIFactory::CreatePanel(helpCard->transform(), "Gesture", {150.0f, 64.0f});
        chip->color = kAccent;
        chip->cornerRadius = 18.0f;
        chip->shadowColor = Color::clear();
        Place(chip, {0.0f, 1.0f}, {30.0f, y}, {150.0f, 64.0f});
        MakeText(chip->transform(), "Name", g[0], {140.0f, 60.0f}, 22, Color::white(), true);
        engine::Text* what = MakeText(helpCard->transform(), "What", g[1], {250.0f, 80.0f}, 20, kInk, false,
                                      TextAnchor::MiddleLeft);
        Place(what, {0.0f, 1.0f}, {196.0f, y + 8.0f}, {260.0f, 80.0f});
        y -= 96.0f;
    }
    ui.backHelp = MakeButton(helpCard->transform(), "B_Back_Help", "Got it", {260.0f, 76.0f});
    Place(ui.backHelp.get(), {0.5f, 0.0f}, {0.0f, 30.0f}, {260.0f, 76.0f});

    // Clear question.
    GameObject* quest = nullptr;
    engine::Image* questCard = Panel(canvas, "PanelQuestClear", {460.0f, 300.0f}, quest);
    ui.panelQuestClear = quest;
    Place(
        MakeText(questCard->transform(), "Title", "Start this level again?", {420.0f, 56.0f}, 32, kInk, true),
        {0.5f, 1.0f}, {0.0f, -30.0f}, {420.0f, 56.0f});
    Place(MakeText(questCard->transform(), "Body", "Every mark on the board will be cleared.",
                   {420.0f, 60.0f}, 22, kMuted),
          {0.5f, 1.0f}, {0.0f, -92.0f}, {420.0f, 60.0f});
    ui.questNo =
        MakeButton(questCard->transform(), "B_Quest_No", "Keep playing", {190.0f, 72.0f}, kSecondary);
    Place(ui.questNo.get(), {0.0f, 0.0f}, {30.0f, 30.0f}, {190.0f, 72.0f});
    ui.questYes = MakeButton(questCard->transform(), "B_Quest_Yes", "Clear", {190.0f, 72.0f},
                             {0.85f, 0.33f, 0.3f, 1.0f});
    Place(ui.questYes.get(), {1.0f, 0.0f}, {-30.0f, 30.0f}, {190.0f, 72.0f});

    // Completion: the finished picture, large, with Menu and Next.
    GameObject* ok = nullptr;
    engine::Image* okCard = Panel(canvas, "PanelOK", {480.0f, 700.0f}, ok);
    ui.panelOK = ok;
    Place(MakeText(okCard->transform(), "Title", "Solved!", {420.0f, 64.0f}, 46, kAccent, true), {0.5f, 1.0f},
          {0.0f, -26.0f}, {420.0f, 64.0f});
    ui.doneTitle = MakeText(okCard->transform(), "Level", "", {420.0f, 36.0f}, 24, kMuted);
    Place(ui.doneTitle.get(), {0.5f, 1.0f}, {0.0f, -92.0f}, {420.0f, 36.0f});
    engine::Image* frame = UIFactory::CreatePanel(okCard->transform(), "PictureFrame", {380.0f, 380.0f});
    frame->color = Color::white();
    frame->cornerRadius = 16.0f;
    frame->outlineWidth = 3.0f;
    frame->outlineColor = {0.85f, 0.82f, 0.77f, 1.0f};
    Place(frame, {0.5f, 1.0f}, {0.0f, -142.0f}, {380.0f, 380.0f});
    engine::Image* view = UIFactory::CreateImage(frame->transform(), "ImageView", nullptr, {340.0f, 340.0f});
    view->preserveAspect = true;
    view->raycastTarget = false;
    ui.imageView = view;
    ui.backMenu = MakeButton(okCard->transform(), "B_Back_Menu", "Levels", {190.0f, 80.0f}, kSecondary);
    Place(ui.backMenu.get(), {0.0f, 0.0f}, {30.0f, 34.0f}, {190.0f, 80.0f});
    ui.next = MakeButton(okCard->transform(), "B_Next_LVL", "Next \u2192", {190.0f, 80.0f});
    Place(ui.next.get(), {1.0f, 0.0f}, {-30.0f, 34.0f}, {190.0f, 80.0f});

    // The rate prompt, over the completion panel.
    GameObject* rate = nullptr;
    engine::Image* rateCard = Panel(canvas, "PanelRate", {440.0f, 320.0f}, rate);
    ui.panelRate = rate;
    Place(MakeText(rateCard->transform(), "Title", "Enjoying the puzzles?", {400.0f, 56.0f}, 32, kInk, true),
          {0.5f, 1.0f}, {0.0f, -30.0f}, {400.0f, 56.0f});
    Place(MakeText(rateCard->transform(), "Stars", "\u2605\u2605\u2605\u2605\u2605", {400.0f, 60.0f}, 44,
                   kAccent),
          {0.5f, 1.0f}, {0.0f, -92.0f}, {400.0f, 60.0f});
    ui.rateNo = MakeButton(rateCard->transform(), "B_Rate_No", "Later", {170.0f, 72.0f}, kSecondary);
    Place(ui.rateNo.get(), {0.0f, 0.0f}, {34.0f, 30.0f}, {170.0f, 72.0f});
    ui.rateYes = MakeButton(rateCard->transform(), "B_Rate_Yes", "Rate us", {170.0f, 72.0f});
    Place(ui.rateYes.get(), {1.0f, 0.0f}, {-34.0f, 30.0f}, {170.0f, 72.0f});

    // Loading, with its progress bar.
    GameObject* loading = nullptr;
    engine::Image* loadCard = Panel(canvas, "PanelLoading", {380.0f, 180.0f}, loading);
    ui.panelLoading = loading;
    Place(MakeText(loadCard->transform(), "Title", "Loading\u2026", {340.0f, 56.0f}, 32, kInk, true),
          {0.5f, 1.0f}, {0.0f, -30.0f}, {340.0f, 56.0f});
    engine::Image* track = UIFactory::CreatePanel(loadCard->transform(), "Track", {300.0f, 20.0f});
    track->color = {0.0f, 0.0f, 0.0f, 0.12f};
    track->cornerRadius = 10.0f;
    track->shadowColor = Color::clear();
    Place(track, {0.5f, 0.0f}, {0.0f, 44.0f}, {300.0f, 20.0f});
    engine::Image* fill = UIFactory::CreatePanel(track->transform(), "Fill", {300.0f, 20.0f});
    fill->color = kAccent;
    fill->cornerRadius = 10.0f;
    fill->shadowColor = Color::clear();
    fill->type = engine::Image::Type::Filled;
    fill->fillAmount = 0.0f;
    RectTransform::Of(fill->gameObject())->Stretch();
    ui.loadingBar = fill;

    // Kept for sharing the finished picture (not shown yet).
    ui.share = GameObject::Create("CanvasShareObj", canvas);

    for (const auto& p :
         {ui.panelHelp, ui.panelQuestClear, ui.panelOK, ui.panelRate, ui.panelLoading, ui.share})
        p->SetActive(false);

    // The message panel: a toast above the bottom bar.
    engine::Image* toast = UIFactory::CreatePanel(canvas, "MsgPanel", {440.0f, 72.0f});
    toast->color = {0.1f, 0.12f, 0.16f, 0.92f};
    toast->cornerRadius = 36.0f;
    Place(toast, {0.5f, 0.0f}, {0.0f, 120.0f}, {440.0f, 72.0f});
    engine::Text* toastText = MakeText(toast->transform(), "Text", "", {400.0f, 60.0f}, 22, Color::white());
    GameObject* msgObj = GameObject::Create("Msg", canvas);
    auto* msg = msgObj->AddComponent<puzzle::Msg>();
    msg->panel = toast->gameObject();
    msg->text = toastText;
    return ui;
}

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
