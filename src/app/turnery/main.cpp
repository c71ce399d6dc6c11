// turnery: the lathe game. Spin a wooden blank, carve it with chisels, show the piece off.

#include "app/runner/Runner.h"
#include "scenes/FinishedPieceScene.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"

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
        scenes::FinishedPieceScene::Register();
    };
    game.options.push_back({"--scene", true, "NAME", "start in scene NAME instead of the menu",
                            [](const std::string& value, runner::RunnerOptions& options, std::string& error) {
                                if (value.empty()) {
                                    error = "--scene needs a scene name";
                                    return false;
                                }
                                options.firstScene = value;
                                return true;
                            }});
    return runner::Runner::Main(game, argc, argv);
}
