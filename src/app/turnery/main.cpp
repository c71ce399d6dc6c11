// turnery: the lathe game. Spin a wooden blank, carve it with chisels, show the piece off.

#include "app/runner/PlaceholderScene.h"
#include "app/runner/Runner.h"
#include "scenes/GameScene.h"

int main(int argc, char** argv) {
    runner::GameInfo game;
    game.program = "turnery";
    game.title = "Turnery";
    game.dataFolder = "Turnery";
    game.summary = "Turnery: carve a spinning wooden blank with chisels, then paint and show off the piece.";
    // Until the main menu exists the game opens on the carving screen.
    game.firstScene = "Game";
    game.registerScenes = [] {
        runner::PlaceholderScene::Register("menu");
        scenes::GameScene::Register();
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
