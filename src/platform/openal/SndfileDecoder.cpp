/*
 * Reads a whole sound file into interleaved float samples, checking its header against the
 * engine's limits before any memory is reserved for them. On failure the result is false with a
 * reason in the error text, and the output should not be used.
 */
#include "platform/openal/SndfileDecoder.h"

#include <sndfile.h>

namespace platform {

bool SndfileDecoder::Decode(const std::string& path, engine::AudioClip::PcmData& out, std::string& error) {
    // libsndfile expects the format field to be zero when opening for reading, hence the cleared
    // struct.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // There is no handle after a failed open, so null asks for the library's own last error.
        error = sf_strerror(nullptr);
        return false;
    }
    bool ok = false;
    if (info.channels < 1 || info.channels > engine::AudioClip::kMaxChannels) {
        error = "unsupported channel count " + std::to_string(info.channels);
    } else if (info.samplerate < engine::AudioClip::kMinFrequency ||
               info.samplerate > engine::AudioClip::kMaxFrequency) {
        error = "unsupported sample rate " + std::to_string(info.samplerate);
    } else if (info.frames < 0 || info.frames * info.channels > kMaxValues) {
        error = "too long";
    } else {
        out.channels = info.channels;
        out.frequency = info.samplerate;
        out.samples.assign(static_cast<std::size_t>(info.frames * info.channels), 0.0f);
        // This call counts frames, not values: 100 stereo frames fill 200 floats.
        sf_count_t got = sf_readf_float(file, out.samples.data(), info.frames);
        if (got < 0) {
            error = sf_strerror(file);
        } else {
            // A file cut short keeps what was read.
            out.samples.resize(static_cast<std::size_t>(got * info.channels));
            ok = true;
        }
    }
    sf_close(file);
    return ok;
}

}  // namespace platform
