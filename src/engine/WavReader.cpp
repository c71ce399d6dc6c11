/*
 * Turns the bytes of a RIFF/WAVE file into float samples. Decode walks the chunks in file order,
 * remembers the latest format chunk and converts the first data chunk it meets, so the format has
 * to come before the data. Sample handles one value at a time and relies on Decode having let
 * through just the format and bit-depth pairs it knows. The output is written after the last
 * check, so a failed decode leaves it untouched.
 */
#include "engine/WavReader.h"

#include "engine/AtomicFile.h"

#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

// Assembling the value byte by byte gives the same result on any host byte order and needs no
// alignment of p, which may point anywhere in the file.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

float Sample(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            std::uint32_t u = Le32(p);
            float f;
            // Copying the bits is the defined way to view an integer as a float; float samples are
            // passed on unscaled and unclamped.
            std::memcpy(&f, &u, sizeof f);
            return f;
        }
        std::uint64_t u =
            static_cast<std::uint64_t>(Le32(p)) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, sizeof d);
        return static_cast<float>(d);
    }
    switch (bits) {
        case 8:
            // Eight-bit PCM is unsigned with silence at 128: 0 gives -1.0 and 255 gives 127/128.
            return static_cast<float>(static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(Le16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the arithmetic shift back by 8
            // carries the sign: 00 00 80 becomes 0x80000000, then -8388608, hence -1.0.
            std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24) >>
                             8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(Le32(p))) / 2147483648.0);
    }
}

}  // namespace

bool WavReader::Decode(const std::uint8_t* bytes, std::size_t size, AudioClip::PcmData& out,
                       std::string& error) {
    // The size test comes first because the comparisons read within the first 12 bytes; the length
    // stored in bytes 4 to 7 is ignored.
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::uint16_t format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::size_t pos = 12;
    // Each turn needs a full 8-byte chunk header, which also keeps size - body from wrapping below
    // zero.
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = bytes + pos;
        std::size_t chunkSize = Le32(chunk + 4);
        std::size_t body = pos + 8;
        std::size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) {
                error = "damaged format chunk";
                return false;
            }
            format = Le16(bytes + body);
            channels = Le16(bytes + body + 2);
            rate = static_cast<int>(Le32(bytes + body + 4));
            bits = Le16(bytes + body + 14);
            if (format == kFormatExtensible) {
                if (chunkSize < 40) {
                    error = "damaged extensible format chunk";
                    return false;
                }
                format = Le16(bytes + body + 24);  // the sub-format GUID starts with the plain format code
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before the format chunk";
                return false;
            }
            bool intOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
            if (!intOk && !floatOk) {
                error = "unsupported sample format " + std::to_string(format) + " with " +
                        std::to_string(bits) + " bits";
                return false;
            }
            if (channels < 1 || channels > AudioClip::kMaxChannels) {
                error = "unsupported channel count " + std::to_string(channels);
                return false;
            }
            if (rate < AudioClip::kMinFrequency || rate > AudioClip::kMaxFrequency) {
                error = "unsupported sample rate " + std::to_string(rate);
                return false;
            }
            // A file cut short, or a writer that never went back to fill in the size (0xFFFFFFFF):
            // take the whole frames that are there.
            if (chunkSize > available)
                chunkSize = available;
            std::size_t bytesPerValue = static_cast<std::size_t>(bits / 8);
            std::size_t frameBytes = bytesPerValue * static_cast<std::size_t>(channels);
            // A trailing part of a frame is dropped: 10 bytes of 16-bit stereo make 10 / 4 = 2
            // frames, 4 values. The checks above rule out a frame size of zero.
            std::size_t frames = chunkSize / frameBytes;
            if (frames * static_cast<std::size_t>(channels) > kMaxValues) {
                error = "too long";
                return false;
            }
            out.channels = channels;
            out.frequency = rate;
            out.samples.resize(frames * static_cast<std::size_t>(channels));
            const std::uint8_t* p = bytes + body;
            for (std::size_t i = 0; i < out.samples.size(); ++i, p += bytesPerValue)
                out.samples[i] = Sample(p, format, bits);
            return true;
        }
        // Chunks are padded to an even length: a 5-byte chunk whose body starts at 20 is followed
        // by one at 26. The test after it stops at a chunk that claims more than is left, and at a
        // sum that wraps where size_t is 32 bits.
        std::size_t next = body + chunkSize + (chunkSize & 1);
        if (next <= pos || chunkSize > available)
            break;
        pos = next;
    }
    error = haveFormat ? "no sample data" : "no format chunk";
    return false;
}

bool WavReader::DecodeFile(const std::string& path, AudioClip::PcmData& out, std::string& error) {
    auto bytes = AtomicFile::Read(path, &error, kMaxFileBytes);
    if (!bytes)
        return false;
    return Decode(bytes->data(), bytes->size(), out, error);
}

}  // namespace engine
