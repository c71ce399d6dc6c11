// turnery-puzzle: the picture-logic puzzle. Mark the cells the row and column clues call for until the
// level's picture appears.

#include "app/runner/Runner.h"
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
    game.configureServices = [] {
        auto& services = platform::services::LocalServices::config();
        services.houseAd = platform::services::HouseAd::ForLatheGame();
        services.rateTitle = "Enjoying Turnery Puzzle?";
    };
    game.registerScenes = [] { scenes::PuzzleScene::Register(); };
    return runner::Runner::Main(game, argc, argv);
}
