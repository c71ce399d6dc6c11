// turnery-demo: everything the renderer draws in one view, for judging the look of a change to the
// renderer, the materials or the interface without playing the game.

#include "app/runner/Runner.h"
#include "demo/DemoScene.h"

int main(int argc, char** argv) {
    runner::GameInfo game;
    game.program = "turnery-demo";
    game.title = "Turnery renderer demo";
    game.dataFolder = "TurneryDemo";
    game.summary = "turnery-demo: the renderer's demo view (a turned spindle, a chisel, tiles, a panel).";
    game.identifier = "com.brisvane.turnery.demo";
    game.firstScene = demo::DemoScene::kName;
    game.registerScenes = [] { demo::DemoScene::Register(); };
    return runner::Runner::Main(game, argc, argv);
}
