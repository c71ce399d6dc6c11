// The level menu: its two lists, the question panel, the tabs, the loading, and the way to the board
// and back.

#include <filesystem>
#include <nlohmann/json.hpp>

#include "MenuFixture.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Texture2D.h"
#include "engine/Tilemap.h"
#include "engine/ui/Button.h"
#include "puzzle/Game.h"
#include "puzzle/SaveGameXML.h"

namespace puzzle_menu {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

const Strings kWide = {"#.#.#.#", "#######"};
const Strings kPartRing = {"##...", ".....", ".....", ".....", "....."};

class LevelMenuTest : public MenuTest {
protected:
    void SetUp() override { Levels({kRing, kBar, kWide}); }
    int Level() const { return engine::PlayerPrefs::GetInt(puzzle::GameSett::kLevel, -1); }
    bool HasFile(int lvl) const { return fs::exists(puzzle::SaveGameXML::GetFileName(lvl)); }
};

TEST_F(LevelMenuTest, WithoutProgressEveryTileIsNewAndOpensAtOnce) {
    Open();
    EXPECT_EQ(Values(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Pictures(1), (Strings{"new-level", "new-level", "new-level"}));
    EXPECT_TRUE(Tiles(2).empty());
    EXPECT_FALSE(Shown(kQuest));
    EXPECT_FALSE(Shown(kLoading));
    // The tile tells the level's number and size, and no finished mark.
    EXPECT_EQ(Tiles(1)[2]->numberLabel->text, "3");
    EXPECT_EQ(Tiles(1)[2]->sizeLabel->text, "7x2");
    EXPECT_FALSE(Tiles(1)[2]->doneMark->activeSelf());

    ClickTile(1, 1);
    EXPECT_FALSE(Shown(kQuest));
    EXPECT_TRUE(Shown(kLoading));
    EXPECT_EQ(Level(), 1);
    Wait(1.1);
    EXPECT_EQ(scene(), "Game");
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(puzzle::Game::getInstance()->itSt->lvl, 1);
}

TEST_F(LevelMenuTest, TheSecondTabTellsWhenNothingIsInProgress) {
    Open();
    ASSERT_TRUE(Shown("level-menu/Sheet/Page02/Empty"));
    const engine::Vector2 note = Centre(Find("level-menu/Sheet/Page02/Empty"));
    EXPECT_GT(note.x, 540.0f);  // beside the sheet, out of sight
    Click(kTab02);
    EXPECT_TRUE(menu()->secondTabShown());
    EXPECT_NEAR(Centre(Find("level-menu/Sheet/Page02/Empty")).x, 270.0f, 1.0f);
}

TEST_F(LevelMenuTest, AFinishedLevelOffersOnlyRestartWhichErasesIt) {
    Progress(0, kRing);
    Open();
    EXPECT_EQ(Pictures(1), (Strings{"paint_0", "new-level", "new-level"}));
    EXPECT_TRUE(Tiles(1)[0]->doneMark->activeSelf());
    EXPECT_TRUE(Tiles(2).empty());

    ClickTile(1, 0);
    EXPECT_TRUE(Shown(kQuest));
    EXPECT_FALSE(Shown(kContinue));
    EXPECT_TRUE(Shown(kRestart));
    EXPECT_EQ(menu()->SelI, 0);

    Click(kRestart);
    EXPECT_FALSE(HasFile(0));
    EXPECT_TRUE(sett()->ItemsImg[0]->IsNew);
    EXPECT_TRUE(Shown(kLoading));
    Wait(1.1);
    ASSERT_EQ(scene(), "Game");
    EXPECT_EQ(puzzle::Game::getInstance()->itSt->lvl, 0);
    for (const engine::Color32& c : sett()->ItemsImg[0]->sp_mainMenu->texture()->pixels32())
        ASSERT_EQ(c, (engine::Color32{255, 255, 255, 255}));
}

TEST_F(LevelMenuTest, ALevelInProgressIsInBothListsAndAsksFromEither) {
    Progress(2, {"#......", "......."});
    Progress(0, kPartRing);
    Open();
    EXPECT_EQ(Pictures(1), (Strings{"paint_0", "new-level", "paint_2"}));
    EXPECT_EQ(Values(2), (std::vector<int>{0, 2}));  // in the order they were found
    EXPECT_EQ(Pictures(2), (Strings{"paint_0", "paint_2"}));
    EXPECT_FALSE(Tiles(1)[0]->doneMark->activeSelf());

    ClickTile(1, 2);
    EXPECT_TRUE(Shown(kQuest));
    EXPECT_TRUE(Shown(kContinue));
    EXPECT_TRUE(Shown(kRestart));
    EXPECT_EQ(menu()->SelI, 2);

    // Back, then a tile of the second tab: the question again, for that level.
    Click(kBack);
    EXPECT_FALSE(Shown(kQuest));
    EXPECT_EQ(menu()->SelI, -1);
    Click(kTab02);
    ClickTile(2, 0);
    EXPECT_TRUE(Shown(kQuest));
    EXPECT_TRUE(Shown(kContinue));
    EXPECT_EQ(menu()->SelI, 0);

    Click(kContinue);
    Wait(1.1);
    ASSERT_EQ(scene(), "Game");
    EXPECT_EQ(puzzle::Game::getInstance()->itSt->lvl, 0);
    EXPECT_TRUE(HasFile(0));
    EXPECT_FALSE(sett()->ItemsImg[0]->IsNew);  // continued, not erased
}

TEST_F(LevelMenuTest, ATabChosenTwiceChangesNothingTheSecondTime) {
    Open();
    auto state = [this] {
        return std::vector<float>{menu()->Bottom01->localPosition.x, menu()->Bottom02->localPosition.x,
                                  menu()->RectTab01->offsetMax().y, menu()->RectTab02->offsetMax().y};
    };
    const std::vector<float> start = state();
    EXPECT_LT(start[0], start[1]);  // the first tab is shown
    Click(kTab01);
    EXPECT_EQ(state(), start);
    Click(kTab02);
    const std::vector<float> second = state();
    EXPECT_EQ(second, (std::vector<float>{start[1], start[0], start[3], start[2]}));
    Click(kTab02);
    EXPECT_EQ(state(), second);
    Click(kTab01);
    EXPECT_EQ(state(), start);
}

TEST_F(LevelMenuTest, TheLoadStartsAboutASecondLaterBehindTheLoadingPanel) {
    Open();
    ClickTile(1, 0);
    for (int f = 0; f < 56; ++f) {
        ASSERT_EQ(scene(), "Menu") << "frame " << f;
        ASSERT_TRUE(Shown(kLoading)) << "frame " << f;
        Step();
    }
    Wait(0.2);
    EXPECT_EQ(scene(), "Game");
    EXPECT_EQ(gameLoads, 1);
}

// Presses that reach the menu in the same frame (before the loading panel can cover anything), as a
// fast finger or two fingers make them: one level opens, once, and never level -1.
TEST_F(LevelMenuTest, OneLevelOpensPerVisitWhateverIsPressed) {
    Progress(0, kPartRing);
    struct Case {
        const char* name;
        std::function<void(LevelMenuTest&)> presses;
        int level;  // the level that opens
    };
    const std::vector<Case> cases = {
        {"two new tiles",
         [](LevelMenuTest& t) {
             t.Tiles(1)[1]->button->Press();
             t.Tiles(1)[2]->button->Press();
         },
         1},
        {"back, then continue",
         [](LevelMenuTest& t) {
             t.Tiles(1)[0]->button->Press();
             t.menu()->BBack->Press();
             t.menu()->BContinue->Press();
         },
         -1},
        {"continue twice, then restart",
         [](LevelMenuTest& t) {
             t.Tiles(1)[0]->button->Press();
             t.menu()->BContinue->Press();
             t.menu()->BContinue->Press();
             t.menu()->BRestart->Press();
         },
         0},
        {"continue, then another tile",
         [](LevelMenuTest& t) {
             t.Tiles(1)[0]->button->Press();
             t.menu()->BContinue->Press();
             t.Tiles(1)[2]->button->Press();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::SetInt(puzzle::GameSett::kLevel, 7);
        gameLoads = 0;
        rt->LoadSceneNow("Menu");
        Step();
        c.presses(*this);
        Wait(1.5);
        if (c.level < 0) {
            EXPECT_EQ(scene(), "Menu");
            EXPECT_EQ(gameLoads, 0);
            EXPECT_EQ(Level(), 7);
        } else {
            EXPECT_EQ(scene(), "Game");
            EXPECT_EQ(gameLoads, 1);
            EXPECT_EQ(Level(), c.level);
        }
        EXPECT_TRUE(HasFile(0)) << "the restart was pressed after the load began";
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// A template made in code, without the layout's tile.
TEST_F(LevelMenuTest, ATileShowsItsPictureOnTheOnlyImageItHasAndOpensTheLevelItHoldsWhenPressed) {
    Open();
    std::shared_ptr<engine::GameObject> tpl = engine::GameObject::CreateTemplate("Plain");
    engine::RectTransform::Of(tpl.get());
    tpl->AddComponent<engine::Image>();
    tpl->AddComponent<engine::Button>();
    tpl->AddComponent<puzzle::ItemImg>();
    puzzle::ItemImg* tile = puzzle::ItemImg::Create(
        *tpl, Find("level-menu/Sheet/Page01/List/Viewport/Content")->transform(), 0, sett()->DefSprite);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->gameObject()->name(), "Plain(Clone)0");
    tile->value = 2;  // after the tile woke up and wired its button
    Step();
    EXPECT_EQ(tile->image.get(), tile->GetComponent<engine::Image>());
    EXPECT_EQ(tile->image->sprite, sett()->DefSprite);
    tile->button->Press();
    EXPECT_EQ(Level(), 2);

    // No image at all: a line in the log, and the tile still opens its level.
    std::shared_ptr<engine::GameObject> bare = engine::GameObject::CreateTemplate("Bare");
    bare->AddComponent<engine::Button>();
    bare->AddComponent<puzzle::ItemImg>();
    EXPECT_NE(puzzle::ItemImg::Create(*bare, nullptr, 1, nullptr), nullptr);
    Step();
    EXPECT_EQ(log.ErrorsStartingWith("ItemImg - ").size(), 1u);
}

// From the menu to the board and back, the way a player goes: the level played now waits on the
// second tab with the cells just filled, and continues from there.
TEST_F(LevelMenuTest, ALevelPlayedAndLeftIsInProgressWithItsNewThumbnail) {
    Open();
    ClickTile(1, 0);
    Wait(1.2);
    ASSERT_EQ(scene(), "Game");
    auto cell = [](int x, int y) {
        const engine::Vector3 w = puzzle::Game::getInstance()->tilemap->GetCellCenterWorld({x, y, 0});
        return engine::Vector2(engine::Camera::main()->WorldToScreenPoint(w));
    };
    Tap(cell(0, 0));
    Frames(10);
    Tap(cell(2, 2));
    Frames(10);
    Tap(Centre(puzzle::Game::getInstance()->B_Back->gameObject()));
    Wait(1.2);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(menuLoads, 2);
    EXPECT_EQ(Values(2), (std::vector<int>{0}));
    EXPECT_EQ(Pictures(2), (Strings{"paint_0"}));
    EXPECT_EQ(Pictures(1)[0], "paint_0");
    int black = 0;
    for (const engine::Color32& c : Tiles(2)[0]->image->sprite->texture()->pixels32())
        black += c.r == 0 ? 1 : 0;
    EXPECT_EQ(black, 2);

    Click(kTab02);
    ClickTile(2, 0);
    ASSERT_TRUE(Shown(kContinue));
    Click(kContinue);
    Wait(1.2);
    ASSERT_EQ(scene(), "Game");
    EXPECT_EQ(puzzle::Game::getInstance()->itSt->lvl, 0);
    EXPECT_TRUE(HasFile(0));
}

// A level finished while the game runs stays in the settings' list of started levels until the next
// start of the game; the menu does not offer it as in progress any more. The same for a level whose
// marks were all taken away.
TEST_F(LevelMenuTest, ALevelFinishedOrEmptiedThisRunLeavesTheSecondTab) {
    Progress(0, kPartRing);
    Progress(1, {"...", "#..", "..."});
    Open();
    EXPECT_EQ(Values(2), (std::vector<int>{0, 1}));
    Progress(0, kRing);
    sett()->UpdMainSp(0);
    Progress(1, {"...", "...", "..."});
    sett()->UpdMainSp(1);
    EXPECT_EQ(sett()->StartedItemsImg, (std::vector<std::int32_t>{0, 1}));
    rt->LoadSceneNow("Menu");
    Step();
    EXPECT_TRUE(Tiles(2).empty());
    EXPECT_EQ(Pictures(1), (Strings{"paint_0", "new-level", "new-level"}));
    EXPECT_TRUE(Tiles(1)[0]->doneMark->activeSelf());
}

// The back key (Escape on a desktop) as a player uses it: on the menu it closes the question and
// otherwise does nothing; on the board it goes back to the menu with the marks kept; the solved
// board's Levels button goes back to the menu too.
TEST_F(LevelMenuTest, TheBackKeyAndTheLevelsButtonLeadBackToTheMenu) {
    Progress(1, {"...", "##.", "..."});
    Open();
    Key("escape");  // nothing open: the menu stays as it is
    EXPECT_EQ(scene(), "Menu");
    EXPECT_FALSE(menu()->loading());
    EXPECT_EQ(menuLoads, 1);
    Click(kTab02);
    ClickTile(2, 0);
    ASSERT_TRUE(Shown(kQuest));
    Key("escape");
    EXPECT_FALSE(Shown(kQuest));
    EXPECT_EQ(menu()->SelI, -1);
    Frames(90);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(gameLoads, 0);
    EXPECT_TRUE(menu()->secondTabShown());

    auto cell = [](int x, int y) {
        const engine::Vector3 w = puzzle::Game::getInstance()->tilemap->GetCellCenterWorld({x, y, 0});
        return engine::Vector2(engine::Camera::main()->WorldToScreenPoint(w));
    };
    // A new level, one cell filled, left by the key: it waits in progress and keeps its cell.
    Click(kTab01);
    ClickTile(1, 0);
    Wait(1.2);
    ASSERT_EQ(scene(), "Game");
    Tap(cell(0, 0));
    Frames(2);
    Key("escape");
    Wait(1.2);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(Values(2), (std::vector<int>{1, 0}));
    Click(kTab02);
    ClickTile(2, 1);
    Click(kContinue);
    Wait(1.2);
    ASSERT_EQ(scene(), "Game");
    EXPECT_EQ(puzzle::Game::getInstance()->itSt->lvl, 0);
    EXPECT_EQ(puzzle::Game::getInstance()->field[0][0].selectTypeCheck, puzzle::TypeCheck::Yes);
    Key("escape");
    Wait(1.2);

    // The bar finished on the board: its Levels button goes to the menu, where the level is done.
    ASSERT_EQ(scene(), "Menu");
    EXPECT_TRUE(menu()->secondTabShown()) << "back on the tab the level was opened from";
    Click(kTab01);
    ClickTile(1, 1);
    Click(kContinue);
    Wait(1.2);
    ASSERT_EQ(scene(), "Game");
    Tap(cell(2, 1));
    Frames(2);
    ASSERT_TRUE(puzzle::Game::getInstance()->completed());
    Click("puzzle/PanelOK/Card/B_Back_Menu");
    Wait(1.2);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_TRUE(Tiles(1)[1]->doneMark->activeSelf());
    EXPECT_EQ(gameLoads, 3);
}

}  // namespace
}  // namespace puzzle_menu

namespace puzzle_menu {
namespace {

// Many levels, so the list scrolls; two of them solved.
class MenuPlaceTest : public MenuTest {
protected:
    void SetUp() override {
        std::vector<Strings> levels(30, Strings{"#."});
        Levels(levels);
        Progress(3, {"#."});
        Progress(5, {"#."});
        Progress(7, {"##"});
    }
    nlohmann::json Dump() const {
        nlohmann::json entry;
        menu()->Report(entry);
        return entry;
    }
};

TEST_F(MenuPlaceTest, TheMenuComesBackOnTheTabAndScrollItWasLeftAt) {
    Open();
    EXPECT_EQ(menu()->SolvedLabel->text, "2 / 30 solved");
    // Scrolled down the first tab, then a level opened from the second.
    for (int k = 0; k < 6; ++k)
        Step([] {
            engine::Input::MouseMove(270.0f, 400.0f);
            engine::Input::Wheel(-1.0f);
        });
    Wait(1.0);
    const float scrolled = Dump()["scroll01"].get<float>();
    ASSERT_GT(scrolled, 100.0f);
    Click(kTab02);
    ClickTile(2, 0);
    ASSERT_TRUE(Shown(kContinue));
    Click(kContinue);
    Wait(1.2);
    ASSERT_EQ(scene(), "Game");
    Tap(Centre(puzzle::Game::getInstance()->B_Back->gameObject()));
    Wait(1.2);
    ASSERT_EQ(scene(), "Menu");
    Frames(3);
    EXPECT_EQ(Dump()["tab"], 2);
    EXPECT_FLOAT_EQ(Dump()["scroll01"].get<float>(), scrolled);
    Click(kTab01);
    EXPECT_FLOAT_EQ(Dump()["scroll01"].get<float>(), scrolled);
}

}  // namespace
}  // namespace puzzle_menu
