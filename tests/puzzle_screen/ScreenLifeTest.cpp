// The screen's life: opening, the first help, completion with its count and rate prompt, the buttons
// and every way out, and the faults they must not have.

#include <filesystem>

#include "ScreenFixture.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "puzzle/Msg.h"
#include "puzzle/MyRay.h"
#include "scenes/PuzzleScene.h"

namespace puzzle_screen {
namespace {

using engine::PlayerPrefs;

// Every cell of the ring but the last, by taps.
void AllButOne(ScreenTest& t) {
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool paint = kRing[static_cast<std::size_t>(4 - y)][static_cast<std::size_t>(x)] == '#';
            if (paint && !(x == 4 && y == 4))
                t.TapCell(x, y);
        }
}

class Screen : public ScreenTest {
protected:
    void SetUp() override { Levels({kRing, {"#"}, {"."}}); }
};

TEST_F(Screen, TheHelpOpensByItselfOnTheVeryFirstVisitOnly) {
    Open(0, true);
    EXPECT_TRUE(Shown("puzzle/PanelHelp"));
    EXPECT_TRUE(game()->HasPause);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstStart"), 1);
    TapCell(2, 2);  // the board is paused under the help
    EXPECT_EQ(Marks()[2], ".....");
    Click("puzzle/PanelHelp/Card/B_Back_Help");
    EXPECT_FALSE(Shown("puzzle/PanelHelp"));
    EXPECT_FALSE(game()->HasPause);
    rt->LoadSceneNow("Game");
    Step();
    EXPECT_FALSE(Shown("puzzle/PanelHelp"));
    Click("puzzle/TopBar/B_Show_Help");
    EXPECT_TRUE(Shown("puzzle/PanelHelp"));
    EXPECT_TRUE(game()->HasPause);
}

TEST_F(Screen, CompletesInTheFrameOfTheLastRightMarkAndCountsOnce) {
    Open();
    AllButOne(*this);
    EXPECT_FALSE(game()->completed());
    Down(Cell(4, 4));
    EXPECT_FALSE(Shown("puzzle/PanelOK"));
    Up(Cell(4, 4));  // the tap's frame
    EXPECT_TRUE(game()->completed());
    EXPECT_TRUE(Shown("puzzle/PanelOK"));
    EXPECT_TRUE(game()->HasPause);
    EXPECT_EQ(PlayerPrefs::GetInt("EndLvl"), 1);
    EXPECT_FALSE(Shown("puzzle/PanelRate"));
    // The finished picture: the player's cells, in the board's ink on its cream, at the level's size.
    const engine::Image* view = game()->ImageView.get();
    ASSERT_TRUE(view && view->sprite);
    EXPECT_EQ(view->sprite->texture()->width(), 5);
    EXPECT_EQ(view->sprite->texture()->GetPixel32(2, 2), (engine::Color32{74, 52, 38, 255}));
    EXPECT_EQ(view->sprite->texture()->GetPixel32(1, 1), (engine::Color32{252, 246, 234, 255}));

    // Help and the clear question do not bring marking back, and completion is not counted again.
    for (const auto& [open, close] :
         {std::pair{"puzzle/TopBar/B_Show_Help", "puzzle/PanelHelp/Card/B_Back_Help"},
          std::pair{"puzzle/TopBar/B_Clean", "puzzle/PanelQuestClear/Card/B_Quest_No"}}) {
        game()->PanelOK->SetActive(false);  // to reach the bar under it
        Click(open);
        Click(close);
        EXPECT_TRUE(game()->HasPause) << close;
        TapCell(2, 2);
        Frames(2);
        game()->PanelOK->SetActive(true);
    }
    EXPECT_EQ(Marks()[2], "#.#.#");
    EXPECT_EQ(PlayerPrefs::GetInt("EndLvl"), 1);
}

TEST_F(Screen, TheFifthCompletionAsksForARatingAndRateYesResetsTheCount) {
    for (int before : {3, 4, 7}) {
        SCOPED_TRACE(before);
        PlayerPrefs::SetInt("EndLvl", before);
        std::filesystem::remove(dir.path() / "GAME_2.png");
        Open(2);  // a level without black pixels: solved in its first frame
        EXPECT_TRUE(game()->completed());
        EXPECT_EQ(PlayerPrefs::GetInt("EndLvl"), before + 1);
        EXPECT_EQ(Shown("puzzle/PanelRate"), before + 1 > 4);
    }
    Click("puzzle/PanelRate/Card/B_Rate_No");
    EXPECT_FALSE(Shown("puzzle/PanelRate"));
    EXPECT_EQ(PlayerPrefs::GetInt("EndLvl"), 8);
    game()->PanelRate->SetActive(true);
    Click("puzzle/PanelRate/Card/B_Rate_Yes");
    EXPECT_EQ(PlayerPrefs::GetInt("EndLvl"), 0);
    EXPECT_TRUE(log.Contains("amzn://apps/android?p="));
}

TEST_F(Screen, NextOpensTheFollowingLevelAndOnTheLastGoesOnWithAnUnfinishedOne) {
    Open(1);
    TapCell(0, 0);  // the one-cell level
    ASSERT_TRUE(game()->completed());
    Click("puzzle/PanelOK/Card/B_Next_LVL");
    EXPECT_TRUE(Shown("puzzle/PanelLoading"));
    Wait(0.5);
    EXPECT_EQ(loads, 1);
    Wait(0.6);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(game()->itSt->lvl, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
    Frames(1);
    // The blank level is done at once; past the last level, without a level menu, the first level
    // that is not finished opens.
    ASSERT_TRUE(game()->completed());
    Click("puzzle/PanelOK/Card/B_Next_LVL");
    Wait(1.2);
    EXPECT_EQ(game()->itSt->lvl, 0);
}

// The Back button and the back key (a phone's, or Escape on a desktop). Each visit fills a cell of
// its own on the bottom row.
TEST_F(Screen, EveryWayOutIsTakenOncePausesTheBoardAndKeepsTheProgress) {
    const char* exits[] = {"puzzle/TopBar/B_Back", "escape", "ac back"};
    for (int k = 0; k < 3; ++k) {
        const std::string exit = exits[k];
        SCOPED_TRACE(exit);
        const bool key = exit.find('/') == std::string::npos;
        const int before = loads;
        Open(0);
        TapCell(k, 0);
        if (key)
            Key(exit);
        else
            Click(exit);
        EXPECT_TRUE(Shown("puzzle/PanelLoading"));
        // A second press of the same way out, wherever it is now, and the back key once more.
        game()->B_Back->Press();
        Key("escape");
        EXPECT_TRUE(game()->HasPause);
        TapCell(4, 0);  // the board is paused during the wait
        EXPECT_EQ(Marks()[4][4], '.');
        Wait(1.5);
        EXPECT_EQ(loads, before + 2) << "one load for the opening, one for the way out";
        EXPECT_EQ(Marks()[4][static_cast<std::size_t>(k)], '#');
        EXPECT_EQ(std::filesystem::exists(dir.path() / "GAME_0.png"), true);
        EXPECT_FALSE(sett()->ItemsImg[0]->IsNew);
    }
}

// The back key takes the topmost panel away as the panel's own close or "no" button does, one panel
// a press, and only with none left does it leave the board.
TEST_F(Screen, TheBackKeyClosesTheTopmostPanelFirst) {
    Open(0, true);  // the first visit: the help is up
    ASSERT_TRUE(Shown("puzzle/PanelHelp"));
    Key("escape");
    EXPECT_FALSE(Shown("puzzle/PanelHelp"));
    EXPECT_FALSE(game()->HasPause);
    TapCell(0, 0);
    EXPECT_EQ(Marks()[4][0], '#');

    // The clear question: the key is its "Keep going", the marks stay.
    Click("puzzle/TopBar/B_Clean");
    ASSERT_TRUE(Shown("puzzle/PanelQuestClear"));
    Key("escape");
    EXPECT_FALSE(Shown("puzzle/PanelQuestClear"));
    EXPECT_FALSE(game()->HasPause);
    EXPECT_EQ(Marks()[4][0], '#');

    // The question over the help: the question goes first, the board stays paused under the help.
    Click("puzzle/TopBar/B_Show_Help");
    game()->PanelQuestClear->SetActive(true);
    Key("ac back");
    EXPECT_FALSE(Shown("puzzle/PanelQuestClear"));
    EXPECT_TRUE(Shown("puzzle/PanelHelp"));
    EXPECT_TRUE(game()->HasPause);
    Key("escape");
    EXPECT_FALSE(Shown("puzzle/PanelHelp"));
    EXPECT_FALSE(game()->HasPause);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(game()->leaving());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "GAME_0.png"));
}

TEST_F(Screen, OnTheSolvedBoardTheBackKeyClosesTheRatePromptThenGoesToTheLevels) {
    PlayerPrefs::SetInt("EndLvl", 4);
    Open(2);  // a level without black pixels: solved in its first frame, the fifth completion
    ASSERT_TRUE(Shown("puzzle/PanelRate"));
    Key("escape");
    EXPECT_FALSE(Shown("puzzle/PanelRate"));
    EXPECT_TRUE(Shown("puzzle/PanelOK"));
    EXPECT_EQ(PlayerPrefs::GetInt("EndLvl"), 5) << "closed as Later closes it, not as Rate";
    EXPECT_FALSE(log.Contains("amzn://"));
    EXPECT_FALSE(game()->leaving());
    // Then as the Levels button: without a level menu, on with the first level not finished.
    Key("escape");
    EXPECT_TRUE(game()->leaving());
    EXPECT_TRUE(Shown("puzzle/PanelLoading"));
    Key("escape");
    Wait(1.5);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(game()->itSt->lvl, 0);
}

TEST_F(Screen, AStoredLevelThatIsNoLevelPlaysLevelZero) {
    for (int stored : {-1, 3, 99, -7}) {
        SCOPED_TRACE(stored);
        log.Clear();
        Open(stored);
        ASSERT_NE(game()->itSt, nullptr);
        EXPECT_EQ(game()->itSt->lvl, 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 0);
        EXPECT_EQ(ErrorsWith("not a level"), stored == -1 ? 0 : 1);
        Frames(3);
    }
}

TEST_F(Screen, AStoredLevelThatIsNoLevelOpensTheLevelMenuWhenThereIsOne) {
    bool menu = false;
    engine::SceneManager::Register("Menu", [&menu] { menu = true; });
    Open(42);
    Frames(1);
    EXPECT_TRUE(menu);
    EXPECT_EQ(ErrorsWith("not a level; opening the level menu"), 1);
    EXPECT_EQ(ErrorsWith("no level to play"), 0);  // the hand-over to the menu is no fault of its own
}

TEST_F(Screen, WithoutZoomOrPointerTesterOneLineEachAndPlayGoesOn) {
    engine::PlayerPrefs::SetInt("FirstStart", 1);
    engine::SceneManager::Register("Bare", [this] {
        ++loads;
        scenes::PuzzleScene::Build();
        for (const char* name : {"PinchZoom", "MyRay"})
            for (engine::Scene* s : rt->scenes())
                for (engine::GameObject* g : s->AllObjects())
                    if (g->name() == name)
                        engine::Object::DestroyImmediate(g);
    });
    rt->LoadSceneNow("Bare");
    Frames(30);
    TapCell(0, 0);
    EXPECT_EQ(Marks()[4][0], '#');
    EXPECT_EQ(ErrorsWith("Error class PinchZoom in Bare!"), 1);
    EXPECT_EQ(ErrorsWith("MyRay"), 1);
}

TEST_F(Screen, TheMessagePanelIsThereFromCreationAndHidesAfterFourAndAHalfSeconds) {
    rt->LoadSceneNow("Game");
    puzzle::Msg* msg = puzzle::Msg::getInstance();
    ASSERT_NE(msg, nullptr);  // before any frame
    Step();
    EXPECT_FALSE(msg->shown());
    msg->StartShow("Hello");
    EXPECT_EQ(msg->text->text, "Hello");
    Wait(3.0);
    msg->StartShow("Again");
    // Frames of 1/4 s: exactly 4.5 s after the second message it hides, not a frame earlier.
    for (int i = 0; i < 17; ++i)
        Step({}, 0.25);
    EXPECT_TRUE(msg->shown());
    Step({}, 0.25);
    EXPECT_FALSE(msg->shown());
}

TEST_F(Screen, ThePointerTesterSeesButtonsAndPanelsNotTheBoardNorGraphicsThatLetPressesThrough) {
    Open();
    puzzle::MyRay* ray = puzzle::MyRay::getInstance();
    ASSERT_NE(ray, nullptr);
    EXPECT_TRUE(ray->HasUI(At("puzzle/TopBar/B_Back")));
    EXPECT_TRUE(ray->HasUI(At("puzzle/BottomBar")));
    EXPECT_FALSE(ray->HasUI(Cell(2, 2)));
    // The message over the board: it takes presses, so a tap on it marks nothing.
    puzzle::Msg::getInstance()->StartShow("Over the board");
    Frames(1);
    const engine::Vector2 toast = At("puzzle/MsgPanel");
    EXPECT_TRUE(ray->HasUI(toast));
    Tap(toast);
    // And a long press on it paints nothing.
    Down(toast);
    Wait(1.0);
    EXPECT_FALSE(game()->IsMoveClick);
    Up(toast);
    for (const std::string& row : Marks())
        EXPECT_EQ(row, ".....");
    // A graphic that lets presses through is not interface for the test.
    game()->PanelOK->SetActive(true);
    engine::Transform* card = game()->PanelOK->transform()->Find("Card");
    for (engine::GameObject* g :
         {game()->PanelOK.get(), card->gameObject(), card->Find("PictureFrame")->gameObject()})
        g->GetComponent<engine::Image>()->raycastTarget = false;
    Frames(1);
    const engine::Vector2 picture = At("puzzle/PanelOK/Card/PictureFrame/ImageView");
    EXPECT_FALSE(game()->ImageView->raycastTarget);
    EXPECT_FALSE(ray->HasUI(picture));
}

TEST_F(Screen, AReleaseWhileAPanelIsUpStillEndsTheDrag) {
    Open();
    HoldCell(0, 0);
    ASSERT_TRUE(game()->IsMoveClick);
    game()->B_Show_Help->Press();  // the help opens while the button is held
    Step();
    Up(Cell(0, 0));  // released under the help
    Frames(1);
    EXPECT_FALSE(game()->IsMoveClick);
    Click("puzzle/PanelHelp/Card/B_Back_Help");
    Frames(1);
    EXPECT_FALSE(zoom()->is_pause);
    MoveTo(Cell(3, 0));
    EXPECT_EQ(Marks()[4], "#....");
}

}  // namespace
}  // namespace puzzle_screen
