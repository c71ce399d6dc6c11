/*
 * Turns a sound file into interleaved float samples, choosing the reader by the end of the file
 * name, not by content. On the Ogg path the channel count and length are checked before the sample
 * buffer is allocated, so a refused file leaves the output untouched.
 */
#include "platform/openal/VorbisDecoder.h"

#include <string_view>

#include "engine/WavReader.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace platform {

bool VorbisDecoder::Decode(const std::string& path, engine::AudioClip::PcmData& out, std::string& error) {
    const std::string_view name = path;
    if (!name.ends_with(".ogg"))
        return engine::WavReader::DecodeFile(path, out, error);
    int vorbisError = 0;
    stb_vorbis* file = stb_vorbis_open_filename(path.c_str(), &vorbisError, nullptr);
    if (!file) {
        error = "not an Ogg Vorbis file (stb_vorbis error " + std::to_string(vorbisError) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(file);
    const long long frames = stb_vorbis_stream_length_in_samples(file);
    bool ok = false;
    // The cap of 57,600,000 values also keeps the float count passed to stb_vorbis below within an
    // int.
    if (info.channels < 1 || info.channels > engine::AudioClip::kMaxChannels) {
        error = "unsupported channel count " + std::to_string(info.channels);
    } else if (frames <= 0 || frames * info.channels > kMaxValues) {
        error = frames <= 0 ? "no samples" : "too long";
    } else {
        out.channels = info.channels;
        out.frequency = static_cast<int>(info.sample_rate);
        out.samples.assign(static_cast<std::size_t>(frames * info.channels), 0.0f);
        long long done = 0;
        while (done < frames) {
            // The size passed in counts floats, but the result counts frames: with 1000 stereo
            // frames left, 2000 goes in and at most 1000 comes back.
            const int got = stb_vorbis_get_samples_float_interleaved(
                file, info.channels, out.samples.data() + done * info.channels,
                static_cast<int>((frames - done) * info.channels));
            if (got <= 0)
                break;
            done += got;
        }
        // A file cut short keeps what was read.
        out.samples.resize(static_cast<std::size_t>(done * info.channels));
        ok = done > 0;
        if (!ok)
            error = "no samples could be decoded";
    }
    // Refused and decoded files both arrive here, so the handle is closed on either path.
    stb_vorbis_close(file);
    return ok;
}

}  // namespace platform
