/*
 * Fills in the runner's description of the lathe game: its names, its first scene and its one
 * option. Info itself registers no scene; it only stores a callback that registers the three when
 * it is called.
 */
#include "app/games/LatheGame.h"

#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ShowCaseScene.h"

namespace games {

runner::GameInfo LatheGame::Info() {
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
    return game;
}

}  // namespace games
