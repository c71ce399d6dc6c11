#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// A clip under construction: one or two channels of 32-bit float samples at 44.1 kHz.
class Signal {
public:
    static constexpr int kRate = 44100;

    Signal(int channels, std::size_t frames);
    static Signal Seconds(int channels, double seconds);

    int Channels() const { return static_cast<int>(data_.size()); }
    std::size_t Frames() const { return data_.front().size(); }
    std::vector<float>& Channel(int c) { return data_[c]; }
    const std::vector<float>& Channel(int c) const { return data_[c]; }

    // Adds a mono buffer at a frame offset with a gain per channel; what falls outside is dropped.
    void Mix(const std::vector<float>& mono, std::size_t offset, double gainLeft, double gainRight);

    double Peak() const;
    void Scale(double gain);
    // Scales so the loudest sample sits at the given level (dB below full scale).
    void NormalisePeak(double dbfs);
    // Removes the average of each channel: keeps a loop seamless while taking its offset away.
    void RemoveMean();
    // Second-order high pass over each channel (a one-shot starts from silence, so it stays silent).
    void HighPass(double hz);
    // For a loop: turns it so that it starts at the quietest, flattest frame in [from, to). A loop
    // joins the same wherever it starts, but its very first play starts from silence, and starting
    // near a zero crossing keeps that from clicking.
    void RotateLoopToQuietStart(std::size_t from, std::size_t to);
    // Raised-cosine fades that end exactly on zero.
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // The common finish of a one-shot: no rumble or offset, a clean start and end, and its level.
    void FinishOneShot(double peakDbfs, double fadeOutSeconds, double fadeInSeconds = 0.001);

private:
    std::vector<std::vector<float>> data_;
};

}  // namespace synth
