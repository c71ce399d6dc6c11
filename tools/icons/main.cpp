// turnery-icons: draws the games' icons as PNG files at the sizes a desktop asks for.
//
//   turnery-icons ICON_DIR WINDOW_DIR
//
// Writes ICON_DIR/hicolor/NxN/apps/ID.png for each size and game, and WINDOW_DIR/ID.png (the 256 px
// picture the game's window shows, read as content). The output is the same bytes on every run.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Canvas.h"
#include "LatheIcon.h"
#include "PuzzleIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON_DIR WINDOW_DIR\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[1], window = argv[2];
    struct Game {
        const char* id;
        icons::Canvas::Paint paint;
    } games[] = {{"com.brisvane.turnery", icons::LatheIcon},
                 {"com.brisvane.turnery.puzzle", icons::PuzzleIcon}};
    const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    for (const Game& g : games) {
        for (int size : sizes) {
            const fs::path dir =
                out / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
            std::error_code ec;
            fs::create_directories(dir, ec);
            std::string error;
            const fs::path file = dir / (std::string(g.id) + ".png");
            if (ec || !icons::Canvas(size, g.paint).WritePng(file.string(), error)) {
                std::fprintf(stderr, "turnery-icons: cannot write %s: %s\n", file.c_str(),
                             ec ? ec.message().c_str() : error.c_str());
                return 1;
            }
        }
        std::error_code ec;
        fs::create_directories(window, ec);
        std::string error;
        const fs::path file = window / (std::string(g.id) + ".png");
        if (ec || !icons::Canvas(256, g.paint).WritePng(file.string(), error)) {
            std::fprintf(stderr, "turnery-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
