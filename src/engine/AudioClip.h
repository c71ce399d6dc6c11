#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A piece of sound held in memory: interleaved 32-bit float samples from -1 to 1, a channel count
// and a sample rate. `samples()` counts frames (one value per channel each), as the length in
// samples of one channel. Clips are shared: sources hold them by shared pointer, and the audio
// backend uploads a clip once per revision().
class AudioClip {
public:
    // Decoded sound file contents, as a decoder hands them over.
    struct PcmData {
        int channels = 0;
        int frequency = 0;
        std::vector<float> samples;  // interleaved
    };
    // Reads the sound file at `path` into `out`; on failure returns false and says why in `error`.
    using Decoder = std::function<bool(const std::string& path, PcmData& out, std::string& error)>;

    static constexpr int kMaxChannels = 8;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 384000;

    // A silent clip of `lengthSamples` frames. Null, with a log line, when a count is out of range.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);

    // The clip "audio/<name>.wav" from the content folders. The same name gives the same clip while
    // anyone holds it. Null, with one log line, when the file is missing or does not decode.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // A clip from a sound file anywhere; named `name`. Null, with one log line, on failure.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path, std::string name);

    // The platform's sound file reader (it may read more formats than WAV). Without one, clips are
    // read by the engine's own WAV reader (PCM 8/16/24/32-bit and float).
    static void SetDecoder(Decoder decoder);

    const std::string& name() const { return name_; }
    int samples() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(frames_) / static_cast<double>(frequency_); }

    const std::vector<float>& data() const { return data_; }
    // Copies `values` (interleaved) into the clip from frame `offsetSamples` on; whatever does not fit
    // is cut off. False, with a log line, when the offset is outside the clip.
    bool SetData(const std::vector<float>& values, int offsetSamples);
    // Fills `out` (its size decides how many values) from frame `offsetSamples`; values past the end
    // wrap to the start, as a looping clip reads. False when the clip is empty or the offset outside.
    bool GetData(std::vector<float>& out, int offsetSamples) const;

    // A number unique to this clip, and one that grows with every change of the samples.
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

    AudioClip(std::string name, int frames, int channels, int frequency, std::vector<float> data);

private:
    std::string name_;
    int frames_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
