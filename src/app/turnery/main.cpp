// turnery: the lathe game. Spin a wooden blank, carve it with chisels, show the piece off.

#include "app/runner/Runner.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ShowCaseScene.h"

int main(int argc, char** argv) {
    runner::GameInfo game;
    game.program = "turnery";
    game.title = "Turnery";
    game.dataFolder = "Turnery";
    game.summary = "Turnery: carve a spinning wooden blank with chisels, then paint and show off the piece.";
    game.firstScene = scenes::MenuScene::kName;
    game.registerScenes = [] {
        scenes::MenuScene::Register();
        scenes::GameScene::Register();
        scenes::ShowCaseScene::Register();
    };
    game.options.push_back(runner::GameOption::StartScene("start in scene NAME instead of the menu"));
    return runner::Runner::Main(game, argc, argv);
}
