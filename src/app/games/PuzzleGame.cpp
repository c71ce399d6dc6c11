#include "app/games/PuzzleGame.h"

#include "engine/Resources.h"
#include "platform/services/LocalServices.h"
#include "scenes/LevelMenuScene.h"
#include "scenes/PuzzleScene.h"

namespace games {

runner::GameInfo PuzzleGame::Info() {
    runner::GameInfo game;
    game.program = "turnery-puzzle";
    game.title = "Turnery Puzzle";
    game.dataFolder = "TurneryPuzzle";
    game.summary = "Turnery Puzzle: picture-logic levels; fill the cells the clues call for.";
    game.identifier = "com.brisvane.turnery.puzzle";
    // The level menu first; it makes the level settings the puzzle screen uses.
    game.firstScene = "Menu";
    game.resourcesFolder = "puzzle";
    // A level is a board of at most 25x25 cells; a picture many times that size is no level, and a
    // forged header claiming thousands of pixels a side is refused before it costs memory.
    engine::Resources::SetMaxPictureSide(256);
    game.configureServices = [] {
        auto& services = platform::services::LocalServices::config();
        services.houseAd = platform::services::HouseAd::ForLatheGame();
        services.rateTitle = "Enjoying Turnery Puzzle?";
    };
    game.registerScenes = [] {
        scenes::LevelMenuScene::Register();
        scenes::PuzzleScene::Register();
    };
    game.options.push_back(runner::GameOption::StartScene(
        "start in scene NAME instead of the level menu (\"Game\": the board of the stored level)"));
    return game;
}

}  // namespace games
