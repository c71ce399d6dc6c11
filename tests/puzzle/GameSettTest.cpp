// Level settings: the level list and its flags from the progress files, the levels in progress, the
// preference keys, the single instance, the store link and the timed scene loading.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "PuzzleTestSupport.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "puzzle/GameSett.h"
#include "puzzle/SaveGameXML.h"
#include "support/FrameStepper.h"

using namespace puzzle;
using namespace puzzle_test;
using test_support::FrameStepper;

namespace {

// Runs each test against real picture and progress files in a temporary folder. SetUp writes the
// pictures before a GameSett exists, and the tests read the level list right after Create, so the
// component has to fill it while it is being added. A test sets up progress either by saving marks
// before Create, which covers the start-up path, or by saving them afterwards and calling
// UpdMainSp, which covers the refresh path. Only one instance can be live, so a test that needs a
// second start destroys the first one at once.
class Settings : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so files and captured log lines do not carry over
    // from one test to the next.
    PuzzleEnv env;

    // Level pictures, written to the resource folder under names that sort in this order.
    const std::vector<std::vector<std::string>> pictures = {
        {"#.", ".#"},
        {"###", "#.#"},
        {"..#", ".#.", "#.."},
    };

    // The three pictures differ in size (2x2, 3x2 and 3x3), so a texture or file that ends up at
    // the wrong level also shows by its dimensions.
    void SetUp() override {
        std::filesystem::create_directories(env.dir.path() / "assets/Imgs");
        // The index in the name becomes the level number. Single digits keep name order equal to
        // number order; "level_10" would sort before "level_2".
        for (size_t i = 0; i < pictures.size(); ++i)
            WriteBytes(Img("level_" + std::to_string(i) + ".png"), Picture(pictures[i])->EncodeToPNG());
    }

    std::filesystem::path Img(const std::string& name) const { return env.dir.path() / "assets/Imgs" / name; }

    // Saves through SaveGameXML itself, so the name and format are the ones the loader expects.
    // The file goes to the data folder set at the time of the call.
    static void SaveMarks(int lvl, const std::vector<std::string>& marks) {
        SaveGameXML::SaveLvl(*Picture(marks), lvl);
    }

    // The pointer is valid only until the game object is destroyed; a test that destroys it must
    // take a new one from Create.
    GameSett* Create(const std::string& name = "GameSett") {
        return engine::GameObject::Create(name)->AddComponent<GameSett>();
    }
};

TEST_F(Settings, WithoutProgressEveryLevelIsNew) {
    GameSett* s = Create();
    ASSERT_EQ(s->ItemsImg.size(), 3u);
    ASSERT_EQ(s->ItemsSp.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const ItemsStarted& it = *s->ItemsImg[i];
        EXPECT_EQ(it.lvl, i);
        // The item and ItemsSp hold the same sprite, not two equal ones.
        EXPECT_EQ(it.sp, s->ItemsSp[i]);
        EXPECT_EQ(it.sp->name, "level_" + std::to_string(i));
        EXPECT_TRUE(it.IsNew);
        EXPECT_FALSE(it.IsEnd);
        // The paint texture holds the player's marks. It must match the picture's size cell for
        // cell, because the marks are compared with the picture to decide IsEnd.
        const engine::Texture2D& paint = *it.sp_mainMenu->texture();
        EXPECT_EQ(paint.width(), it.sp->texture()->width());
        EXPECT_EQ(paint.height(), it.sp->texture()->height());
        EXPECT_EQ(paint.format(), engine::TextureFormat::RGBA32);
        EXPECT_EQ(paint.filterMode, engine::FilterMode::Point);
        EXPECT_EQ(it.sp_mainMenu->pivot(), (engine::Vector2{0.5f, 0.5f}));
        EXPECT_EQ(it.sp_mainMenu->pixelsPerUnit(), it.sp->pixelsPerUnit());
        EXPECT_EQ(it.sp_mainMenu->rect(), (engine::Rect{0.0f, 0.0f, static_cast<float>(paint.width()),
                                                        static_cast<float>(paint.height())}));
        // White means unmarked, so a level without progress has a fully white paint texture.
        for (const engine::Color& c : paint.GetPixels())
            EXPECT_EQ(c, engine::Color::white());
    }
    EXPECT_TRUE(s->StartedItemsImg.empty());
    // A missing progress file is the normal state of a new level and must not be logged as an
    // error.
    EXPECT_TRUE(env.log.Errors().empty());
}

TEST_F(Settings, ProgressFilesDecideTheFlags) {
    struct Case {
        const char* what;
        std::function<void()> file;  // writes level 1's progress file
        // A level is listed as started only when it is neither new nor finished, so at most one of
        // the three flags is true in each case.
        bool isNew, isEnd, started;
        size_t errors;
    };
    const std::vector<Case> cases = {
        {"the exact picture",
         [] {
             // All five filled cells and no others: finished, and therefore not listed as in
             // progress.
             SaveMarks(1, {"###", "#.#"});
         },
         false, true, false, 0},
        {"some cells filled",
         [] {
             // One of the picture's five filled cells is enough to make the level started.
             SaveMarks(1, {"#..", "..."});
         },
         false, false, true, 0},
        {"the picture and one wrong cell",
         [] {
             // The bottom middle cell is empty in the picture but marked here. Six marks against
             // five: covering the picture is not enough, the match must be exact.
             SaveMarks(1, {"###", "###"});
         },
         false, false, true, 0},
        {"only white pixels",
         [] {
             // A file without a single mark counts the same as no file: the level stays new, and
             // nothing is logged.
             SaveMarks(1, {"...", "..."});
         },
         true, false, false, 0},
        {"not a PNG",
         [] {
             WriteBytes(SaveGameXML::GetFileName(1), {'x', 'y'});
         },
         true, false, false, 1},
        {"a picture of another size",
         [] {
             // A valid PNG, but 2x2 where level 1 is 3x2, so its cells cannot be matched to the
             // level's.
             SaveMarks(1, {"##", "##"});
         },
         true, false, false, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case in a data folder of its own.
        const std::filesystem::path data = env.dir.path() / ("case" + std::to_string(n++));
        std::filesystem::create_directories(data);
        // The path has to be set before the case writes its file and before Create reads it,
        // because both find the file through the current data folder.
        engine::Application::SetPersistentDataPath(data.string());
        env.log.Clear();
        c.file();
        GameSett* s = Create();
        ASSERT_EQ(s->ItemsImg.size(), 3u) << c.what;
        EXPECT_EQ(s->ItemsImg[1]->IsNew, c.isNew) << c.what;
        EXPECT_EQ(s->ItemsImg[1]->IsEnd, c.isEnd) << c.what;
        EXPECT_EQ(s->StartedItemsImg, c.started ? std::vector<int>{1} : std::vector<int>{}) << c.what;
        // Levels 0 and 2 have no file in this folder, so a change in their flags would mean level
        // 1's file leaked into them.
        EXPECT_TRUE(s->ItemsImg[0]->IsNew && s->ItemsImg[2]->IsNew) << c.what;
        // The prefixed count and the total must both equal the expected number, which rules out
        // extra errors from elsewhere.
        EXPECT_EQ(env.log.ErrorsStartingWith("LoadLvl - ").size(), c.errors) << c.what;
        EXPECT_EQ(env.log.Errors().size(), c.errors) << c.what;
        // The paint texture stays 3x2 in each case, even after a 2x2 file was found.
        const engine::Texture2D& paint = *s->ItemsImg[1]->sp_mainMenu->texture();
        EXPECT_EQ(paint.width(), 3) << c.what;
        EXPECT_EQ(paint.height(), 2) << c.what;
        if (c.errors) {
            // A bad file leaves the level white and is kept aside, out of the way of the next save.
            EXPECT_EQ(Marks(paint), (std::vector<std::string>{"...", "..."})) << c.what;
            EXPECT_FALSE(std::filesystem::exists(SaveGameXML::GetFileName(1))) << c.what;
            EXPECT_TRUE(std::filesystem::exists(SaveGameXML::GetFileName(1) + ".damaged")) << c.what;
            std::filesystem::remove(SaveGameXML::GetFileName(1) + ".damaged");
        }
        // Destroyed at once, not at the end of a frame: while this instance lives, the next Create
        // would yield a component that only removes itself and has an empty list.
        engine::Object::DestroyImmediate(s->gameObject());
    }
}

// The whole road of a level's progress: marks on the board go into the shared paint texture and the
// file, and the level list sees them when the screen is left.
TEST_F(Settings, MarksOnTheBoardReachTheLevelList) {
    GameSett* s = Create();
    s->SetLevel(1);
    Board board;
    board.Open(s->GetSelItem());
    // Board rows count from the bottom, while Marks lists them from the top, so cell (0, 0)
    // appears as the first character of the second row.
    board.game->ClickTile({0, 0, 0});
    // The board paints into the item's own texture, so the mark is visible here before UpdMainSp
    // is called.
    EXPECT_EQ(Marks(*s->ItemsImg[1]->sp_mainMenu->texture()), (std::vector<std::string>{"...", "#.."}));
    s->UpdMainSp(1);
    EXPECT_FALSE(s->ItemsImg[1]->IsNew);
    EXPECT_EQ(s->StartedItemsImg, (std::vector<int>{1}));
    // These three fill the top row and the next call fills the bottom right cell. With the earlier
    // click at (0, 0) that gives "###" over "#.#", the exact picture.
    board.game->SetTile({0, 1, 0}, TypeCheck::Yes);
    board.game->SetTile({1, 1, 0}, TypeCheck::Yes);
    board.game->SetTile({2, 1, 0}, TypeCheck::Yes);
    board.game->SetTile({2, 0, 0}, TypeCheck::Yes);
    board.game->SetTile({1, 0, 0}, TypeCheck::Question);  // not kept, and no fill
    s->UpdMainSp(1);
    EXPECT_TRUE(s->ItemsImg[1]->IsEnd);
    // At the next start the finished level is not in progress.
    engine::Object::DestroyImmediate(s->gameObject());
    // A new instance knows only what is on disk, so IsEnd here proves that the marks were saved as
    // well as painted.
    GameSett* next = Create();
    EXPECT_TRUE(next->ItemsImg[1]->IsEnd);
    EXPECT_TRUE(next->StartedItemsImg.empty());
    EXPECT_TRUE(env.log.Errors().empty());
}

// A file left from another picture is no progress; the level plays and saves at its own size.
TEST_F(Settings, ALevelOverAFileFromAnotherPicturePlaysAndSavesNormally) {
    // The file is 2x2 while level 1 is 3x2, and it must exist before Create, which inspects it at
    // start-up.
    SaveMarks(1, {"##", "##"});
    GameSett* s = Create();
    ASSERT_TRUE(s->ItemsImg[1]->IsNew);
    s->SetLevel(1);
    Board board;
    board.Open(s->GetSelItem());
    // Nothing of the refused file may reach the board: each cell starts without a mark.
    for (const auto& column : board.game->field)
        for (const PosPointXY& c : column)
            EXPECT_EQ(c.selectTypeCheck, TypeCheck::None);
    // Column 2 of row 1, the top row of two, so the saved picture reads "..#" over "...".
    board.game->ClickTile({2, 1, 0});
    auto tex = White(3, 2);
    // Loading into a fresh 3x2 texture shows that the new file has the level's size, not that of
    // the old 2x2 file.
    EXPECT_TRUE(SaveGameXML::LoadLvl(*tex, 1));
    EXPECT_EQ(Marks(*tex), (std::vector<std::string>{"..#", "..."}));
    EXPECT_EQ(env.log.Errors().size(), 1u);  // the one line about the old file
}

TEST_F(Settings, StartedLevelsAreListedInLevelOrderAtStartUp) {
    // Saved in the order 2, 0 so that the expected {0, 2} can only come from level order, not from
    // the order of saving.
    SaveMarks(2, {"..#", "...", "..."});
    SaveMarks(0, {"#.", ".."});
    GameSett* s = Create();
    EXPECT_EQ(s->StartedItemsImg, (std::vector<int>{0, 2}));
    EXPECT_EQ(Marks(*s->ItemsImg[2]->sp_mainMenu->texture()),
              (std::vector<std::string>{"..#", "...", "..."}));
}

TEST_F(Settings, UpdMainSpRefreshesOneLevelWithoutDuplicates) {
    GameSett* s = Create();
    // Written after Create, so the running instance learns of this file only through UpdMainSp.
    SaveMarks(1, {"#..", "..."});
    s->UpdMainSp(1);
    // The second call finds the same progress and must not add level 1 to the list again.
    s->UpdMainSp(1);
    EXPECT_EQ(s->StartedItemsImg, (std::vector<int>{1}));
    EXPECT_FALSE(s->ItemsImg[1]->IsNew);
    // Finishing the level does not take it off the list while the game runs.
    SaveMarks(1, {"###", "#.#"});
    s->UpdMainSp(1);
    EXPECT_TRUE(s->ItemsImg[1]->IsEnd);
    EXPECT_EQ(s->StartedItemsImg, (std::vector<int>{1}));
    // A level whose file is gone turns white and new.
    std::filesystem::remove(SaveGameXML::GetFileName(1));
    s->UpdMainSp(1);
    EXPECT_TRUE(s->ItemsImg[1]->IsNew);
    EXPECT_EQ(Marks(*s->ItemsImg[1]->sp_mainMenu->texture()), (std::vector<std::string>{"...", "..."}));
    // No such level: logged, nothing changes.
    s->UpdMainSp(7);
    // The one error belongs to level 7, outside the valid range 0 to 2. The earlier refreshes,
    // including the one without a file, logged nothing.
    EXPECT_EQ(env.log.Errors().size(), 1u);
}

TEST_F(Settings, RestartLevelErasesTheProgress) {
    SaveMarks(0, {"#.", ".."});
    SaveMarks(2, {"#..", "...", "..."});
    GameSett* s = Create();
    ASSERT_EQ(s->StartedItemsImg, (std::vector<int>{0, 2}));
    // A restart has to clear four things together: the flag, the file, the paint texture and the
    // list entry. If the file stayed, the old marks would return at the next start.
    s->RestartLevel(0);
    EXPECT_TRUE(s->ItemsImg[0]->IsNew);
    EXPECT_FALSE(std::filesystem::exists(SaveGameXML::GetFileName(0)));
    EXPECT_EQ(Marks(*s->ItemsImg[0]->sp_mainMenu->texture()), (std::vector<std::string>{"..", ".."}));
    EXPECT_EQ(s->StartedItemsImg, (std::vector<int>{2}));
    s->RestartLevel(1);  // a level that was never started
    EXPECT_EQ(s->StartedItemsImg, (std::vector<int>{2}));
    // Restarting level 1, which has no file to delete, is not an error either.
    EXPECT_TRUE(env.log.Errors().empty());
}

TEST_F(Settings, AMissingOrEmptyPictureFolderGivesNoLevels) {
    // Removes the pictures that SetUp wrote, before a GameSett has looked for them.
    std::filesystem::remove_all(env.dir.path() / "assets/Imgs");
    {
        GameSett* s = Create();
        EXPECT_TRUE(s->ItemsImg.empty());
        EXPECT_TRUE(s->StartedItemsImg.empty());
        s->SetLevel(0);
        EXPECT_EQ(s->GetSelItem(), nullptr);  // no level to play: logged, not a crash
        // One error in total for the missing folder, the selection and the lookup; repeated
        // logging would fail here.
        EXPECT_EQ(env.log.Errors().size(), 1u);
        engine::Object::DestroyImmediate(s->gameObject());
    }
    // The folder exists again but holds no pictures, which must give the same empty list as having
    // no folder.
    std::filesystem::create_directories(env.dir.path() / "assets/Imgs");
    GameSett* s = Create();
    EXPECT_TRUE(s->ItemsImg.empty());
}

TEST_F(Settings, TheFirstInstanceStaysAndSurvivesSceneLoads) {
    // An empty builder is enough: the test needs only a scene to switch to.
    engine::SceneManager::Register("Menu", [] {});
    GameSett* first = Create("first");
    EXPECT_EQ(GameSett::instance.get(), first);
    EXPECT_EQ(GameSett::getInstance(), first);
    engine::GameObject* secondObj = engine::GameObject::Create("second");
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> second(secondObj);
    auto* other = secondObj->AddComponent<GameSett>();
    EXPECT_EQ(GameSett::instance.get(), first);
    // Read before the frame step, while the second component can still be reached; its removal is
    // complete only after that step.
    EXPECT_TRUE(other->ItemsImg.empty());  // it did nothing but remove itself
    FrameStepper(env.rt).Step();
    EXPECT_FALSE(second);
    engine::Ref<GameSett> kept(first);
    engine::SceneManager::LoadScene("Menu");
    // The scene change is checked after a frame has run, and by then objects that belong to the
    // old scene would be gone.
    FrameStepper(env.rt).Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
    // Stops the test if the instance was destroyed, because the last check reads through the raw
    // pointer.
    ASSERT_TRUE(kept);
    EXPECT_EQ(GameSett::instance.get(), first);
    EXPECT_EQ(first->ItemsImg.size(), 3u);
}

TEST_F(Settings, PreferenceKeys) {
    GameSett* s = Create();
    // With no stored level the answer is -1, which cannot be confused with level 0.
    EXPECT_EQ(s->GetLevel(), -1);
    s->SetLevel(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level"), 2);
    EXPECT_EQ(s->GetSelItem(), s->ItemsImg[2]);

    EXPECT_FALSE(s->HasFirstStart());
    // The key now exists with value 0 and the answer is still false: the value decides, not the
    // presence of the key.
    engine::PlayerPrefs::SetInt("FirstStart", 0);
    EXPECT_FALSE(s->HasFirstStart());
    s->SetFirstStart();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstStart"), 1);
    EXPECT_TRUE(s->HasFirstStart());

    EXPECT_EQ(s->GetEndLvl(), 0);
    // Six completions with only three levels, so the counter is not capped at the number of
    // levels.
    for (int i = 0; i < 6; ++i)
        s->EndLvl();  // the same level completed again counts again
    EXPECT_EQ(s->GetEndLvl(), 6);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EndLvl"), 6);
    s->EndLvlRestart();
    EXPECT_EQ(s->GetEndLvl(), 0);
    // The restart stores 0 and keeps the key; it does not delete it.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("EndLvl"));
}

TEST_F(Settings, TheStoreLinkFollowsTheChosenStore) {
    engine::Application::SetIdentifier("com.example.puzzle");
    std::vector<std::string> opened;
    // Collects the links in a list instead of opening them, so the exact text can be compared.
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    GameSett* s = Create();
    EXPECT_EQ(s->RateUsOnMarket, TypeMarket::AMAZON);
    struct Case {
        TypeMarket market;
        const char* url;
    };
    const Case cases[] = {
        {TypeMarket::GOOGLE, "market://details?id=com.example.puzzle"},
        {TypeMarket::AMAZON, "amzn://apps/android?p=com.example.puzzle"},
        {TypeMarket::IOS, "itms-apps://apps.apple.com/app/idcom.example.puzzle"},
    };
    for (const Case& c : cases) {
        // Emptied for each store, so the comparison below also proves that exactly one link was
        // opened.
        opened.clear();
        s->RateUsOnMarket = c.market;
        EXPECT_TRUE(s->HasOpenOnMarket());
        s->openOnMarket();
        EXPECT_EQ(opened, (std::vector<std::string>{c.url}));
    }
    // Only the host part of the iOS link comes from this field; the scheme and the "/app/id" path
    // stay the same.
    s->iosStoreHost = "itunes.apple.com";
    s->RateUsOnMarket = TypeMarket::IOS;
    opened.clear();
    s->openOnMarket();
    EXPECT_EQ(opened, (std::vector<std::string>{"itms-apps://itunes.apple.com/app/idcom.example.puzzle"}));
    s->RateUsOnMarket = TypeMarket::NONE;
    opened.clear();
    // Callers can ask first, but openOnMarket must also do nothing by itself when no store is
    // chosen.
    EXPECT_FALSE(s->HasOpenOnMarket());
    s->openOnMarket();
    EXPECT_TRUE(opened.empty());
    engine::Application::SetIdentifier("com.brisvane.turnery");
}

TEST_F(Settings, LoadingWaitsOneSecondThenReportsProgressOncePerFrame) {
    int built = 0;
    // Counts how often the scene is built, which marks the frame in which the load takes place.
    engine::SceneManager::Register("Game", [&] {
        ++built;
        engine::GameObject::Create("board");
    });
    GameSett* s = Create();
    struct Call {
        long long frame;
        double time;
        float percent;
    };
    std::vector<Call> calls;
    s->LoadingLevel("Game", [&](float p) {
        calls.push_back({engine::Time::frameCount(), engine::Time::timeAsDouble(), p});
    });
    // No frame has run since LoadingLevel was called, so this is the time from which the wait is
    // measured.
    const double start = engine::Time::timeAsDouble();
    FrameStepper(env.rt).Frames(59);
    EXPECT_TRUE(calls.empty());  // nothing before the first second
    EXPECT_EQ(built, 0);
    // The limit of 30 frames turns a load that never comes into a failed check below instead of an
    // endless loop.
    for (int i = 0; i < 30 && !built; ++i)
        FrameStepper(env.rt).Step();
    ASSERT_EQ(built, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
    ASSERT_FALSE(calls.empty());
    for (size_t i = 0; i < calls.size(); ++i) {
        // The small tolerance absorbs rounding in a clock value that is a sum of frame times.
        EXPECT_GE(calls[i].time - start, 1.0 - 1e-9);
        EXPECT_GE(calls[i].percent, 0.0f);
        EXPECT_LE(calls[i].percent, 100.0f);
        if (i > 0) {
            EXPECT_GT(calls[i].frame, calls[i - 1].frame);  // at most once per frame
            EXPECT_GE(calls[i].percent, calls[i - 1].percent);
        }
    }
    // The routine ends with the load; the settings object lives on.
    const size_t n = calls.size();
    FrameStepper(env.rt).Frames(10);
    EXPECT_EQ(calls.size(), n);
    EXPECT_EQ(GameSett::getInstance(), s);
}

}  // namespace
