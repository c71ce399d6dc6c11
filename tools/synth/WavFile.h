#pragma once

#include <string>

#include "Signal.h"

namespace synth {

// Writes a clip as 16-bit PCM WAV through libsndfile. The file is written next to its final
// name and renamed into place, so an interrupted build never leaves half a clip behind.
class WavFile {
public:
    // Returns false (after one line on stderr) when the file cannot be written.
    static bool Write(const Signal& signal, const std::string& path);
};

}  // namespace synth
