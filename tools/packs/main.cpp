// turnery-packs: makes the puzzle's level packs from the Material Design icon font.
//
//   turnery-packs FONT CODEPOINTS ICONS OUT [--jobs N]
//   turnery-packs --sheet PACKS COUNT LABEL_FONT OUT.png
//
// FONT is MaterialIcons-Regular.ttf, CODEPOINTS its list of names (the stylesheet map or the plain
// list), ICONS the icons to try (tools/packs/icons.txt), OUT the packs folder, replaced whole
// (assets/puzzle/Packs). Run by hand when the icon list changes; the output is committed (see README).
// The same inputs give the same bytes. --sheet draws COUNT levels picked evenly across the packs of
// PACKS, named, into one picture for looking them over.
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "ContactSheet.h"
#include "PackMaker.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--sheet") {
        std::string error;
        if (args.size() != 5 || std::atoi(args[2].c_str()) < 1) {
            std::fprintf(stderr, "usage: turnery-packs --sheet PACKS COUNT LABEL_FONT OUT.png\n");
            return 2;
        }
        if (!packs::ContactSheet::Draw(args[1], std::atoi(args[2].c_str()), args[3], args[4], error)) {
            std::fprintf(stderr, "turnery-packs: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--jobs") {
            jobs = std::max(1, std::atoi(args[i + 1].c_str()));
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: turnery-packs FONT CODEPOINTS ICONS OUT [--jobs N]\n");
        return 2;
    }
    packs::IconFont font;
    std::string error;
    if (!font.Open(args[0], args[1], error)) {
        std::fprintf(stderr, "turnery-packs: %s\n", error.c_str());
        return 1;
    }
    const auto icons = packs::PackMaker::ReadList(args[2], font, std::cerr);
    const auto made = packs::PackMaker::MakePacks(font, icons, jobs, std::cerr);
    std::size_t levels = 0;
    for (const auto& p : made) {
        levels += p.levels.size();
        std::printf("%-16s %3zu levels  %s\n", p.folder.c_str(), p.levels.size(), p.title.c_str());
    }
    if (!packs::PackMaker::Write(made, args[3], error)) {
        std::fprintf(stderr, "turnery-packs: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu levels from %zu icons in %zu packs written to %s\n", levels, icons.size(), made.size(),
                args[3].c_str());
    return 0;
}
