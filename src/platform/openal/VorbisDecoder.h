#pragma once

#include <string>

#include "engine/AudioClip.h"

namespace platform {

// Reads the browser build's sound files: Ogg Vorbis with stb_vorbis, WAV with the engine's own reader.
class VorbisDecoder {
public:
    static bool Decode(const std::string& path, engine::AudioClip::PcmData& out, std::string& error);

    // Longest file taken, in sample values over all channels (ten minutes of stereo at 48 kHz).
    static constexpr long long kMaxValues = 48000LL * 600 * 2;
};

}  // namespace platform
