// turnery: the lathe game. Spin a wooden blank, carve it with chisels, show the piece off.

#include "app/runner/PlaceholderScene.h"
#include "app/runner/Runner.h"

int main(int argc, char** argv) {
    runner::GameInfo game;
    game.program = "turnery";
    game.title = "Turnery";
    game.dataFolder = "Turnery";
    game.summary = "Turnery: carve a spinning wooden blank with chisels, then paint and show off the piece.";
    game.firstScene = "menu";
    game.registerScenes = [] { runner::PlaceholderScene::Register("menu"); };
    return runner::Runner::Main(game, argc, argv);
}
