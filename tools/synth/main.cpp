// turnery-synth: writes the games' sound clips as WAV files.
//
//   turnery-synth OUT_DIR [NAME ...]
//
// Without names every clip is written; the output is the same bytes on every run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Catalogue.h"
#include "WavFile.h"

// Exits with 2 for missing arguments or an unknown name, 1 when the directory, a clip or its file
// fails, and 0 once every wanted clip is written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [NAME ...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "synth: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    // Names are all resolved before the first clip is made, so one misspelt name means no clip is
    // written. Clips follow the argument order, and a repeated name is made again.
    std::vector<const synth::Catalogue::Entry*> wanted;
    if (argc == 2) {
        for (const auto& e : synth::Catalogue::All()) {
            wanted.push_back(&e);
        }
    } else {
        for (int i = 2; i < argc; ++i) {
            const auto* e = synth::Catalogue::Find(argv[i]);
            if (e == nullptr) {
                std::fprintf(stderr, "synth: no clip is called \"%s\"\n", argv[i]);
                return 2;
            }
            wanted.push_back(e);
        }
    }

    for (const auto* e : wanted) {
        const synth::Signal clip = e->make();
        const double peak = clip.Peak();
        // NaN would slip past a plain >= test, hence isfinite. This must come before Write, whose
        // clamp would flatten an overload without a word: a peak of 0.99 passes, 1.0 stops the
        // run, and clips already written stay.
        if (!std::isfinite(peak) || peak >= 1.0) {
            std::fprintf(stderr, "synth: clip \"%s\" overloads (peak %g)\n", e->name.c_str(), peak);
            return 1;
        }
        if (!synth::WavFile::Write(clip, (dir / (e->name + ".wav")).string())) {
            return 1;
        }
    }
    return 0;
}
