#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

// The engine's own reader of RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32- or 64-bit
// float, plain or in the extensible header. Used when the platform brings no decoder of its own.
class WavReader {
public:
    // Decodes the bytes of a whole file. On failure returns false and says why in `error`.
    static bool Decode(const std::uint8_t* bytes, std::size_t size, AudioClip::PcmData& out,
                       std::string& error);
    // Reads and decodes a file.
    static bool DecodeFile(const std::string& path, AudioClip::PcmData& out, std::string& error);

    // Largest sample count (all channels) a file may bring: an hour of 8-channel sound at 48 kHz.
    static constexpr std::size_t kMaxValues = std::size_t{48000} * 3600 * 8;
};

}  // namespace engine
