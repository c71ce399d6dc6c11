// The level menu with packs after the shipped levels, and its endless row.

#include <filesystem>

#include "MenuFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Texture2D.h"
#include "puzzle/EndlessEntry.h"
#include "puzzle/Game.h"
#include "puzzle/PackHeader.h"
#include "puzzle/SaveGameXML.h"
#include "support/LenientFaults.h"
#include "support/LogCapture.h"

namespace puzzle_menu {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class PackMenuTest : public MenuTest {
protected:
    void SetUp() override {
        Levels({kRing, kBar});
        // Two packs: "Small" with the bar and the ring, "Tiny" with the bar.
        const auto png = [&](const Strings& rows) {
            engine::Texture2D tex(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
            for (std::size_t y = 0; y < rows.size(); ++y)
                for (std::size_t x = 0; x < rows[0].size(); ++x)
                    tex.SetPixel32(static_cast<int>(x), static_cast<int>(rows.size() - 1 - y),
                                   rows[y][x] == '#' ? engine::Color32{0, 0, 0, 255}
                                                     : engine::Color32{255, 255, 255, 255});
            const auto bytes = tex.EncodeToPNG();
            return std::string(bytes.begin(), bytes.end());
        };
        fs::create_directories(dir.path() / "assets/Packs/small");
        fs::create_directories(dir.path() / "assets/Packs/tiny");
        dir.Write(
            "assets/Packs/packs.json",
            R"({"packs": [{"folder": "small", "title": "Small"}, {"folder": "tiny", "title": "Tiny"}]})");
        dir.Write("assets/Packs/small/001_bar.png", png(kBar));
        dir.Write("assets/Packs/small/002_ring.png", png(kRing));
        dir.Write("assets/Packs/small/levels.json",
                  R"({"levels": [{"file": "001_bar.png", "name": "bar", "difficulty": 1},
                                 {"file": "002_ring.png", "name": "ring", "difficulty": 4}]})");
        dir.Write("assets/Packs/tiny/001_bar.png", png(kBar));
        dir.Write("assets/Packs/tiny/levels.json",
                  R"({"levels": [{"file": "001_bar.png", "difficulty": 2}]})");
    }
    std::vector<puzzle::PackHeader*> Headers() const {
        std::vector<puzzle::PackHeader*> out;
        for (const auto& child : Find("level-menu/Sheet/Page01/List/Viewport/Content")->children())
            if (auto* h = child->GetComponent<puzzle::PackHeader>())
                out.push_back(h);
        return out;
    }
};

TEST_F(PackMenuTest, PacksFollowTheShippedLevelsUnderHeadersAndOldProgressKeepsItsLevels) {
    // An old player's files: level 1 (the bar) finished, level 0 started; and the first pack level done.
    Progress(1, kBar);
    Progress(0, {"#....", ".....", ".....", ".....", "....."});
    Progress(2, kBar);
    Open();
    EXPECT_EQ(Values(1), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(sett()->ItemsImg[1]->IsEnd);
    EXPECT_FALSE(sett()->ItemsImg[0]->IsNew);
    EXPECT_TRUE(sett()->ItemsImg[2]->IsEnd);
    EXPECT_EQ(Values(2), (std::vector<int>{0}));

    const auto headers = Headers();
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0]->title->text, "Small");
    EXPECT_EQ(headers[0]->count->text, "1 / 2");
    EXPECT_EQ(headers[1]->title->text, "Tiny");
    EXPECT_EQ(headers[1]->count->text, "0 / 1");
    // Each header sits right above its pack's first tile, across the list.
    const auto tiles = Tiles(1);
    const float headerY = Centre(headers[0]->gameObject()).y;
    EXPECT_GT(headerY, Centre(tiles[2]->gameObject()).y);
    EXPECT_LT(headerY, Centre(tiles[1]->gameObject()).y);

    // The tiles show the difficulty the lists give; a shipped level without a list shows none.
    EXPECT_EQ(tiles[3]->difficultyLabel->text, "\u25CF\u25CF\u25CF\u25CF\u25CB");
    EXPECT_FALSE(tiles[0]->difficultyMark->activeSelf());

    menu()->LoadGameQuestion(4);  // below the fold at this size
    Wait(1.1);
    EXPECT_EQ(scene(), "Game");
    EXPECT_EQ(puzzle::Game::getInstance()->itSt->lvl, 4);
}

TEST_F(PackMenuTest, EndlessMakesAPuzzleInItsOwnSlotAndContinuesIt) {
    Open();
    std::string kRow;
    for (const auto& child : Find("level-menu/Sheet/Page01/List/Viewport/Content")->children())
        if (child->GetComponent<puzzle::EndlessEntry>())
            kRow = "level-menu/Sheet/Page01/List/Viewport/Content/" + child->name();
    ASSERT_FALSE(kRow.empty());
    EXPECT_FALSE(Shown(kRow + "/Continue"));
    auto* entry = Find(kRow)->GetComponent<puzzle::EndlessEntry>();
    ASSERT_NE(entry, nullptr);
    Click(kRow + "/Size");  // 15 -> 20
    EXPECT_EQ(entry->side, 20);
    Click(kRow + "/New");
    Wait(1.1);
    ASSERT_EQ(scene(), "Game");
    puzzle::Game* game = puzzle::Game::getInstance();
    EXPECT_EQ(game->itSt->lvl, puzzle::GameSett::kEndlessLevel);
    EXPECT_EQ(game->width(), 20);
    EXPECT_TRUE(fs::exists(dir.path() / puzzle::GameSett::kEndlessFile));

    // A mark is saved in the endless slot; back in the menu, Continue opens the same puzzle again.
    const auto picture = sett()->endless->sp->texture()->pixels32();
    game->ClickTile({0, 0, 0});
    EXPECT_TRUE(fs::exists(puzzle::SaveGameXML::GetFileName(puzzle::GameSett::kEndlessLevel)));
    engine::PlayerPrefs::SetInt(puzzle::GameSett::kLevel, 0);
    engine::SceneManager::LoadScene("Menu");
    Wait(0.1);
    ASSERT_TRUE(Shown(kRow + "/Continue"));
    Click(kRow + "/Continue");
    Wait(1.1);
    ASSERT_EQ(scene(), "Game");
    EXPECT_EQ(puzzle::Game::getInstance()->itSt->lvl, puzzle::GameSett::kEndlessLevel);
    EXPECT_EQ(sett()->endless->sp->texture()->pixels32(), picture);

    // Solved, it counts like any level, and Next makes a fresh one of the same size from the next seed.
    game = puzzle::Game::getInstance();
    const engine::Texture2D& pic = *sett()->endless->sp->texture();
    for (int x = 0; x < game->width(); ++x)
        for (int y = 0; y < game->height(); ++y) {
            const bool black = pic.GetPixel32(x, y).r == 0;
            while ((game->field[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].selectTypeCheck ==
                    puzzle::TypeCheck::Yes) != black)
                game->ClickTile({x, y, 0});
        }
    Frames(2);
    ASSERT_TRUE(game->completed());
    const int ended = sett()->GetEndLvl();
    Click("puzzle/PanelOK/Card/B_Next_LVL");
    Wait(1.2);
    ASSERT_EQ(scene(), "Game");
    EXPECT_EQ(puzzle::Game::getInstance()->itSt->lvl, puzzle::GameSett::kEndlessLevel);
    EXPECT_EQ(puzzle::Game::getInstance()->width(), 20);
    EXPECT_NE(sett()->endless->sp->texture()->pixels32(), picture);
    EXPECT_TRUE(sett()->endless->IsNew);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(puzzle::GameSett::kEndlessSeed, 0), 2);
    EXPECT_EQ(ended, 1);
}

TEST_F(PackMenuTest, DamagedPackFilesCostOnlyTheirOwnPartsAndKeepEveryIndex) {
    test_support::LenientFaults lenient;  // damaged on purpose
    // The ring's picture is damaged: it keeps its index (3 stays the ring's, 4 the next pack's bar)
    // but has no tile; a damaged endless picture is no puzzle to continue.
    dir.Write("assets/Packs/small/002_ring.png", "not a picture");
    dir.Write(puzzle::GameSett::kEndlessFile, "not a picture either");
    test_support::LogCapture log;
    Open();
    EXPECT_EQ(Values(1), (std::vector<int>{0, 1, 2, 4}));
    ASSERT_EQ(sett()->ItemsImg.size(), 5u);
    EXPECT_TRUE(sett()->ItemsImg[3]->hidden);
    EXPECT_EQ(Headers()[0]->count->text, "0 / 1");
    EXPECT_EQ(sett()->endless, nullptr);
    EXPECT_EQ(log.ErrorsStartingWith("content: LevelPacks - cannot read").size(), 1u);
    EXPECT_EQ(log.ErrorsStartingWith("GameSett - ").size(), 1u);
}

class DamagedPackList : public PackMenuTest, public testing::WithParamInterface<const char*> {};

TEST_P(DamagedPackList, LeavesTheShippedLevelsAlone) {
    test_support::LenientFaults lenient;  // damaged on purpose
    dir.Write("assets/Packs/packs.json", GetParam());
    test_support::LogCapture log;
    Open();
    EXPECT_EQ(Values(1), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Headers().empty());
    EXPECT_FALSE(log.ErrorsStartingWith("content: LevelPacks - ").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DamagedPackList,
    testing::Values("{\"packs\": 3", "[]",
                    "{\"packs\": [{\"title\": \"no folder\"}, {\"folder\": \"../small\"}]}"));

}  // namespace
}  // namespace puzzle_menu
