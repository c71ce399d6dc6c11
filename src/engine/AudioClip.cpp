/*
 * Builds sound clips held in memory as interleaved float samples, either blank ones of a given
 * length or ones decoded from content files. Loading by name looks among the clips still alive
 * first, then finds a file, decodes it and remembers the result. Decoding goes through one
 * replaceable decoder shared by the process, so a decoder must be set before the loads that need
 * it. Offsets and lengths count frames, one value per channel, and are multiplied by the channel
 * count to index the samples.
 */
#include "engine/AudioClip.h"

#include <algorithm>
#include <map>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/WavReader.h"

namespace engine {

namespace {

// Ids start at 1 and go up by one for each clip constructed.
std::uint64_t NextClipId() {
    static std::uint64_t next = 0;
    return ++next;
}

AudioClip::Decoder& InstalledDecoder() {
    static AudioClip::Decoder decoder;
    return decoder;
}

// Loaded clips by name, so two sources of one sound share its samples.
std::map<std::string, std::weak_ptr<AudioClip>>& LoadedClips() {
    // Weak pointers let a clip be freed with its last user; its expired entry stays until a load
    // of that name replaces it.
    static std::map<std::string, std::weak_ptr<AudioClip>> clips;
    return clips;
}

}  // namespace

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)),
      frames_(frames),
      channels_(channels),
      frequency_(frequency),
      data_(std::move(data)),
      id_(NextClipId()) {
    // Keeps the sample count at exactly frames times channels, which SetData and GetData index by:
    // missing values become silence, extra ones are cut.
    data_.resize(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_), 0.0f);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (lengthSamples < 0 || channels < 1 || channels > kMaxChannels || frequency < kMinFrequency ||
        frequency > kMaxFrequency) {
        Debug::LogError("AudioClip.Create: " + name + ": invalid length " + std::to_string(lengthSamples) +
                        ", channels " + std::to_string(channels) + " or frequency " +
                        std::to_string(frequency));
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency,
                                       std::vector<float>{});
}

void AudioClip::SetDecoder(Decoder decoder) {
    InstalledDecoder() = std::move(decoder);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path, std::string name) {
    PcmData pcm;
    std::string error;
    const Decoder& decoder = InstalledDecoder();
    bool ok = decoder ? decoder(path.string(), pcm, error) : WavReader::DecodeFile(path.string(), pcm, error);
    // Checked before the division below, which a channel count of 0 would break.
    if (ok && (pcm.channels < 1 || pcm.channels > kMaxChannels || pcm.frequency < kMinFrequency ||
               pcm.frequency > kMaxFrequency)) {
        ok = false;
        error = "unsupported channel count or sample rate";
    }
    if (!ok) {
        Debug::LogError("AudioClip: cannot load " + path.string() + ": " + error);
        return nullptr;
    }
    // An incomplete last frame is dropped: 7 stereo values give 3 frames, and the constructor cuts
    // the seventh.
    std::size_t frames = pcm.samples.size() / static_cast<std::size_t>(pcm.channels);
    if (frames > static_cast<std::size_t>(INT32_MAX)) {
        Debug::LogError("AudioClip: cannot load " + path.string() + ": too long");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(frames), pcm.channels, pcm.frequency,
                                       std::move(pcm.samples));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    auto& cache = LoadedClips();
    auto it = cache.find(name);
    if (it != cache.end()) {
        if (auto live = it->second.lock())
            return live;
    }
    // WAV where the content has it (the desktop), else Ogg Vorbis (the browser's smaller download).
    std::string relative = "audio/" + name + ".wav";
    std::string path = Application::ContentPath(relative);
    if (path.empty()) {
        const std::string ogg = "audio/" + name + ".ogg";
        path = Application::ContentPath(ogg);
        if (!path.empty())
            relative = ogg;
    }
    if (path.empty()) {
        Debug::LogError("AudioClip: no sound file " + relative + " in the content folders");
        return nullptr;
    }
    auto clip = LoadFile(path, name);
    // A failed load is not remembered, so the next call for that name tries the files again.
    if (clip)
        cache[name] = clip;
    return clip;
}

bool AudioClip::SetData(const std::vector<float>& values, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples > frames_) {
        Debug::LogError("AudioClip.SetData: " + name_ + ": offset " + std::to_string(offsetSamples) +
                        " outside the clip of " + std::to_string(frames_) + " samples");
        return false;
    }
    std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
    // Values past the end are ignored: in a 10-frame stereo clip, offset 8 starts at value 16 and
    // takes at most 4.
    std::size_t n = std::min(values.size(), data_.size() - start);
    std::copy_n(values.begin(), n, data_.begin() + static_cast<std::ptrdiff_t>(start));
    ++revision_;
    return true;
}

bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
    // Unlike SetData, an offset equal to the length is refused, since there is no sample to start
    // from.
    if (data_.empty() || offsetSamples < 0 || offsetSamples >= frames_)
        return false;
    std::size_t pos = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
    for (float& v : out) {
        v = data_[pos];
        // Wraps to the start until `out` is full: 3 mono frames read from offset 2 into 4 values
        // give frames 2, 0, 1, 2.
        pos = (pos + 1) % data_.size();
    }
    return true;
}

}  // namespace engine
