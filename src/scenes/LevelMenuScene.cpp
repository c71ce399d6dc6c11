#include "scenes/LevelMenuScene.h"

#include <memory>

#include "audio/SoundListFile.h"
#include "audio/SoundManagerv2.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridFullRow.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UiLayout.h"
#include "puzzle/EndlessEntry.h"
#include "puzzle/GameSett.h"
#include "puzzle/ItemImg.h"
#include "puzzle/ItemsColl.h"
#include "puzzle/ItemsCollStarted.h"
#include "puzzle/Menu.h"
#include "puzzle/NewLevelArt.h"
#include "puzzle/PackHeader.h"
#include "scenes/PressSound.h"

namespace scenes {

using engine::GameObject;
using engine::UiLayout;

namespace {

constexpr engine::Color kBackground{0.988f, 0.886f, 0.761f, 1.0f};  // the menu's own colour
constexpr float kPageAside = 4000.0f;                               // canvas units: beyond the widest window

// The tile template: the layout of one tile, kept outside the scene, with its ItemImg.
std::shared_ptr<GameObject> TileTemplate() {
    std::shared_ptr<GameObject> holder = GameObject::CreateTemplate("Tiles");
    UiLayout tile = UiLayout::Load(LevelMenuScene::kTileLayout, holder->transform());
    GameObject* go = tile.Get<engine::Button>("Tile")->gameObject();  // a stand-in tile can be pressed too
    go->AddComponent<PressSound>();
    auto* item = go->AddComponent<puzzle::ItemImg>();
    item->numberLabel = tile.Get<engine::Text>("Tile/Number");
    item->sizeLabel = tile.Get<engine::Text>("Tile/Size");
    item->doneMark = tile.GetObject("Tile/Done");
    item->difficultyMark = tile.GetObject("Tile/Difficulty");
    item->difficultyLabel = tile.Get<engine::Text>("Tile/Difficulty/Dots");
    // The template lives as long as its holder: hand out the tile, keeping the holder with it.
    return std::shared_ptr<GameObject>(holder, go);
}

// A full-width row of the level list from its own layout, kept outside the scene like the tile.
std::shared_ptr<GameObject> RowTemplate(const char* layout, const char* root, GameObject*& row,
                                        UiLayout& ui) {
    std::shared_ptr<GameObject> holder = GameObject::CreateTemplate(root);
    ui = UiLayout::Load(layout, holder->transform());
    row = ui.GetObject(root);
    row->AddComponent<engine::GridFullRow>()->height = ui.Get<engine::RectTransform>(root)->sizeDelta.y;
    return std::shared_ptr<GameObject>(holder, row);
}

std::shared_ptr<GameObject> HeaderTemplate() {
    GameObject* row = nullptr;
    UiLayout ui;
    auto tpl = RowTemplate(LevelMenuScene::kHeaderLayout, "Header", row, ui);
    auto* header = row->AddComponent<puzzle::PackHeader>();
    header->title = ui.Get<engine::Text>("Header/Title");
    header->count = ui.Get<engine::Text>("Header/Count");
    return tpl;
}

std::shared_ptr<GameObject> EndlessTemplate() {
    GameObject* row = nullptr;
    UiLayout ui;
    auto tpl = RowTemplate(LevelMenuScene::kEndlessLayout, "Endless", row, ui);
    auto* entry = row->AddComponent<puzzle::EndlessEntry>();
    entry->sizeButton = ui.Get<engine::Button>("Endless/Size");
    entry->difficultyButton = ui.Get<engine::Button>("Endless/Difficulty");
    entry->newButton = ui.Get<engine::Button>("Endless/New");
    entry->continueButton = ui.Get<engine::Button>("Endless/Continue");
    entry->sizeLabel = ui.Get<engine::Text>("Endless/Size/Label");
    entry->difficultyLabel = ui.Get<engine::Text>("Endless/Difficulty/Label");
    for (const char* path : {"Endless/Size", "Endless/Difficulty", "Endless/New", "Endless/Continue"})
        ui.GetObject(path)->AddComponent<PressSound>();
    return tpl;
}

}  // namespace

void LevelMenuScene::Register() {
    engine::SceneManager::Register(kName, [] { Build(); });
}

void LevelMenuScene::Build() {
    // The level settings: the first copy stays for the whole run, a later one removes itself.
    std::shared_ptr<engine::Sprite> newLevel = puzzle::NewLevelArt::Create();
    GameObject::Create("GameSett")->AddComponent<puzzle::GameSett>()->DefSprite = newLevel;
    // Settings the puzzle screen made (a run that started there) have no picture for new levels yet.
    if (puzzle::GameSett* kept = puzzle::GameSett::getInstance(); kept && !kept->DefSprite)
        kept->DefSprite = newLevel;
    if (!audio::SoundManagerv2::Instance)
        audio::SoundListFile::CreateRegistry();

    GameObject* camObj = GameObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = kBackground;

    UiLayout ui = UiLayout::Load(kLayout);
    engine::UIFactory::CreateEventSystem();
    // The two tabs' pages sit side by side, the second one waiting beside the sheet; only the one inside
    // the sheet is seen and pressed. Choosing a tab exchanges their places.
    ui.GetObject("Sheet")->AddComponent<engine::RectMask2D>();
    ui.Get<engine::RectTransform>("Sheet/Page02")->set_anchoredPosition({kPageAside, 0.0f});
    for (const char* path : {"Tabs/Tab01", "Tabs/Tab02", "PanelQuest/Card/Continue",
                             "PanelQuest/Card/Restart", "PanelQuest/Card/Back"})
        ui.GetObject(path)->AddComponent<PressSound>();

    std::shared_ptr<GameObject> tile = TileTemplate();
    auto* all = ui.GetObject("Sheet/Page01/List/Viewport/Content")->AddComponent<puzzle::ItemsColl>();
    all->Pref_ItemImg = tile;
    all->Pref_Header = HeaderTemplate();
    all->Pref_Endless = EndlessTemplate();
    auto* started =
        ui.GetObject("Sheet/Page02/List/Viewport/Content")->AddComponent<puzzle::ItemsCollStarted>();
    started->Pref_ItemImg = tile;
    started->emptyNote = ui.GetObject("Sheet/Page02/Empty");

    // The menu wires its buttons when it wakes, so it gets its references first.
    GameObject* menuObj = GameObject::Create("Menu");
    menuObj->SetActive(false);
    auto* menu = menuObj->AddComponent<puzzle::Menu>();
    menu->PanelQuest = ui.GetObject("PanelQuest");
    menu->PanelLoading = ui.GetObject("PanelLoading");
    menu->Tab01 = ui.Get<engine::Button>("Tabs/Tab01");
    menu->Tab02 = ui.Get<engine::Button>("Tabs/Tab02");
    menu->RectTab01 = ui.Get<engine::RectTransform>("Tabs/Tab01");
    menu->RectTab02 = ui.Get<engine::RectTransform>("Tabs/Tab02");
    menu->TabImage01 = ui.Get<engine::Image>("Tabs/Tab01");
    menu->TabImage02 = ui.Get<engine::Image>("Tabs/Tab02");
    menu->tabOther = engine::Color::clear();
    menu->Bottom01 = ui.GetObject("Sheet/Page01")->transform();
    menu->Bottom02 = ui.GetObject("Sheet/Page02")->transform();
    menu->BContinue = ui.Get<engine::Button>("PanelQuest/Card/Continue");
    menu->BRestart = ui.Get<engine::Button>("PanelQuest/Card/Restart");
    menu->BBack = ui.Get<engine::Button>("PanelQuest/Card/Back");
    menu->QuestTitle = ui.Get<engine::Text>("PanelQuest/Card/Title");
    menu->QuestNote = ui.Get<engine::Text>("PanelQuest/Card/Note");
    menu->QuestImage = ui.Get<engine::Image>("PanelQuest/Card/Frame/Picture");
    menu->LoadingFill = ui.Get<engine::RectTransform>("PanelLoading/Card/Track/Fill");
    menu->List01 = ui.Get<engine::ScrollRect>("Sheet/Page01/List");
    menu->List02 = ui.Get<engine::ScrollRect>("Sheet/Page02/List");
    menu->SolvedLabel = ui.Get<engine::Text>("Header/Subtitle");
    menuObj->SetActive(true);
}

}  // namespace scenes
