/*
 * Holds the sample buffers and the editing steps that the clips share. Sounds are added with Mix
 * or written straight into a channel, and the other methods then change the whole clip in place.
 * All channels have equal length after construction, and Frames relies on this by asking only the
 * first. Levels are not limited while mixing; NormalisePeak sets them at the end.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"

namespace synth {

// At least one channel is made even for a count of zero or less, because Frames reads the first
// one.
Signal::Signal(int channels, std::size_t frames) : data_(static_cast<std::size_t>(std::max(channels, 1))) {
    for (auto& c : data_) {
        c.assign(frames, 0.0f);
    }
}

Signal Signal::Seconds(int channels, double seconds) {
    return Signal(channels, static_cast<std::size_t>(std::lround(seconds * kRate)));
}

void Signal::Mix(const std::vector<float>& mono, std::size_t offset, double gainLeft, double gainRight) {
    const std::size_t frames = Frames();
    if (offset >= frames) {
        return;
    }
    const std::size_t n = std::min(mono.size(), frames - offset);
    for (int c = 0; c < Channels(); ++c) {
        // A mono clip takes the mean of the two gains: 0.8 and 0.2 give 0.5, and equal gains pass
        // unchanged.
        const double g = Channels() == 1 ? 0.5 * (gainLeft + gainRight) : (c == 0 ? gainLeft : gainRight);
        float* out = data_[c].data() + offset;
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += static_cast<float>(mono[i] * g);
        }
    }
}

double Signal::Peak() const {
    double peak = 0.0;
    for (const auto& c : data_) {
        for (float s : c) {
            peak = std::max(peak, static_cast<double>(std::fabs(s)));
        }
    }
    return peak;
}

void Signal::Scale(double gain) {
    for (auto& c : data_) {
        for (float& s : c) {
            s = static_cast<float>(s * gain);
        }
    }
}

void Signal::NormalisePeak(double dbfs) {
    const double peak = Peak();
    // Silence has no peak to scale by and is left alone. For a peak of 0.25 and a target of -6 dB,
    // the gain is 0.501 / 0.25, about 2.
    if (peak > 0.0) {
        Scale(std::pow(10.0, dbfs / 20.0) / peak);
    }
}

void Signal::RemoveMean() {
    for (auto& c : data_) {
        double sum = 0.0;
        for (float s : c) {
            sum += s;
        }
        const double mean = c.empty() ? 0.0 : sum / static_cast<double>(c.size());
        for (float& s : c) {
            s = static_cast<float>(s - mean);
        }
    }
}

void Signal::HighPass(double hz) {
    for (auto& c : data_) {
        // Each channel gets a fresh filter, so no state leaks from one into the next.
        Biquad f = Biquad::HighPass(hz, std::numbers::sqrt2 / 2.0);
        for (float& s : c) {
            s = static_cast<float>(f.Process(s));
        }
    }
}

void Signal::RotateLoopToQuietStart(std::size_t from, std::size_t to) {
    const std::size_t frames = Frames();
    to = std::min(to, frames);
    if (frames < 2 || from >= to) {
        return;
    }
    std::size_t best = from;
    // A negative score means no frame has been tried yet, since real scores are never below zero.
    double bestScore = -1.0;
    for (std::size_t f = from; f < to; ++f) {
        double score = 0.0;
        for (const auto& c : data_) {
            const double x = c[f];
            const double next = c[(f + 1) % frames];
            // Adds level and slope over all channels. A frame at 0.02 followed by 0.01 scores 0.03
            // and beats a frame at 0 followed by 0.1. The following frame wraps around because the
            // clip is a loop.
            score += std::fabs(x) + std::fabs(next - x);
        }
        if (bestScore < 0.0 || score < bestScore) {
            bestScore = score;
            best = f;
        }
    }
    for (auto& c : data_) {
        // Every channel turns by the same amount, which keeps them aligned in time.
        std::rotate(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(best), c.end());
    }
}

void Signal::FadeIn(double seconds) {
    // The fade is cut to the clip's length; a length of zero skips the loop and so the division by
    // n.
    const std::size_t n = std::min(Frames(), static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (auto& c : data_) {
        for (std::size_t i = 0; i < n; ++i) {
            const double w = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / n);
            c[i] = static_cast<float>(c[i] * w);
        }
    }
}

void Signal::FadeOut(double seconds) {
    const std::size_t frames = Frames();
    const std::size_t n = std::min(frames, static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (auto& c : data_) {
        for (std::size_t i = 0; i < n; ++i) {
            // i = 0 is the last sample, which ends exactly on zero.
            const double w = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / n);
            c[frames - 1 - i] = static_cast<float>(c[frames - 1 - i] * w);
        }
    }
}

void Signal::FinishOneShot(double peakDbfs, double fadeOutSeconds, double fadeInSeconds) {
    // The order matters: the filter could move the ends off zero after a fade, and the fades can
    // lower the peak, so the level is set last. Scaling leaves the zero ends at zero.
    HighPass(40.0);
    FadeIn(fadeInSeconds);
    FadeOut(fadeOutSeconds);
    NormalisePeak(peakDbfs);
}

}  // namespace synth
