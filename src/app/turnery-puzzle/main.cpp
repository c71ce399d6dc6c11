// turnery-puzzle: the picture-logic puzzle. Mark the cells the row and column clues call for until the
// level's picture appears.

#include "app/runner/Runner.h"
#include "engine/Resources.h"
#include "platform/services/LocalServices.h"
#include "scenes/PuzzleScene.h"

int main(int argc, char** argv) {
    runner::GameInfo game;
    game.program = "turnery-puzzle";
    game.title = "Turnery Puzzle";
    game.dataFolder = "TurneryPuzzle";
    game.summary = "Turnery Puzzle: picture-logic levels; fill the cells the clues call for.";
    game.identifier = "com.brisvane.turnery.puzzle";
    // Until the level menu exists the game opens the puzzle screen on the stored level.
    game.firstScene = "Game";
    game.resourcesFolder = "puzzle";
    // A level is a board of at most 25x25 cells; a picture many times that size is no level, and a
    // forged header claiming thousands of pixels a side is refused before it costs memory.
    engine::Resources::SetMaxPictureSide(256);
    game.configureServices = [] {
        auto& services = platform::services::LocalServices::config();
        services.houseAd = platform::services::HouseAd::ForLatheGame();
        services.rateTitle = "Enjoying Turnery Puzzle?";
    };
    game.registerScenes = [] { scenes::PuzzleScene::Register(); };
    return runner::Runner::Main(game, argc, argv);
}
