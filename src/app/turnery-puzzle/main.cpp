// turnery-puzzle: the picture-logic puzzle. Mark the cells the row and column clues call for until the
// level's picture appears.

#include "app/runner/PlaceholderScene.h"
#include "app/runner/Runner.h"

int main(int argc, char** argv) {
    runner::GameInfo game;
    game.program = "turnery-puzzle";
    game.title = "Turnery Puzzle";
    game.dataFolder = "TurneryPuzzle";
    game.summary = "Turnery Puzzle: picture-logic levels; fill the cells the clues call for.";
    game.firstScene = "Menu";
    game.registerScenes = [] { runner::PlaceholderScene::Register("Menu"); };
    return runner::Runner::Main(game, argc, argv);
}
