/*
 * Converts a clip's float channels to interleaved 16-bit samples in memory, hands them to
 * libsndfile in one call, and gives the result its final name only after both the write and the
 * close have succeeded.
 */
#include "WavFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace synth {

bool WavFile::Write(const Signal& signal, const std::string& path) {
    const int channels = signal.Channels();
    const std::size_t frames = signal.Frames();
    std::vector<short> pcm(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const double s = std::clamp(static_cast<double>(signal.Channel(c)[i]), -1.0, 1.0);
            // Frame i of channel c lands at i * channels + c, the interleaved order
            // sf_writef_short reads. Scaling by 32767 keeps +1.0 within a short: 1.0 becomes
            // 32767, -1.0 becomes -32767 and 0.5 rounds to 16384.
            pcm[i * channels + c] = static_cast<short>(std::lround(s * 32767.0));
        }
    }

    const std::string temp = path + ".part";
    SF_INFO info{};
    info.samplerate = Signal::kRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "synth: cannot write %s: %s\n", temp.c_str(), sf_strerror(nullptr));
        return false;
    }
    const sf_count_t written = sf_writef_short(file, pcm.data(), static_cast<sf_count_t>(frames));
    const int closed = sf_close(file);
    // Closing can fail too, so a full frame count alone does not prove the file is complete.
    if (written != static_cast<sf_count_t>(frames) || closed != 0) {
        std::fprintf(stderr, "synth: writing %s failed (%lld of %zu frames)\n", temp.c_str(),
                     static_cast<long long>(written), frames);
        // The error_code overload keeps a failed removal from throwing; the write error has
        // already been reported.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::fprintf(stderr, "synth: cannot move %s into place: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace synth
