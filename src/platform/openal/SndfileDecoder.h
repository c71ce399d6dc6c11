#pragma once

#include <string>

#include "engine/AudioClip.h"

namespace platform {

// Reads sound files (WAV, FLAC, Ogg and the rest libsndfile knows) into float samples for AudioClip.
class SndfileDecoder {
public:
    static bool Decode(const std::string& path, engine::AudioClip::PcmData& out, std::string& error);

    // Longest file taken, in sample values over all channels (an hour of stereo at 48 kHz).
    static constexpr long long kMaxValues = 48000LL * 3600 * 2;
};

}  // namespace platform
