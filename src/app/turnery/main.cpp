// turnery: the lathe game. Spin a wooden blank, carve it with chisels, show the piece off.

#include "app/games/LatheGame.h"
#include "app/runner/Runner.h"

int main(int argc, char** argv) {
    return runner::Runner::Main(games::LatheGame::Info(), argc, argv);
}
