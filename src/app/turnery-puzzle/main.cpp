// turnery-puzzle: the picture-logic puzzle. Mark the cells the row and column clues call for until the
// level's picture appears.

#include "app/games/PuzzleGame.h"
#include "app/runner/Runner.h"

int main(int argc, char** argv) {
    return runner::Runner::Main(games::PuzzleGame::Info(), argc, argv);
}
