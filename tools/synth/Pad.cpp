/*
 * Builds one cycle of a wave when the object is made, then plays notes by reading that cycle at
 * the wanted speed. The constructor fills the table, Sample interpolates in it, and Note sums
 * three readers under one envelope. Notes only read the table, so one object can render many of
 * them.
 */
#include "Pad.h"

#include <cmath>
#include <numbers>

#include "Random.h"
#include "Signal.h"

namespace synth {

namespace {
constexpr std::size_t kTableSize = 4096;
constexpr int kHarmonics = 24;
}  // namespace

Pad::Pad(double harmonicTilt) : table_(kTableSize + 1, 0.0f) {
    double peak = 0.0;
    std::vector<double> wave(kTableSize, 0.0);
    for (std::size_t i = 0; i < kTableSize; ++i) {
        const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / kTableSize;
        for (int h = 1; h <= kHarmonics; ++h) {
            wave[i] += std::sin(h * x) / std::pow(h, harmonicTilt);
        }
        // Tracks the largest value so that the table can be scaled to a peak of 1 whatever the
        // tilt.
        peak = std::max(peak, std::fabs(wave[i]));
    }
    for (std::size_t i = 0; i < kTableSize; ++i) {
        table_[i] = static_cast<float>(wave[i] / peak);
    }
    // Repeats the first entry at the end so that Sample can read i + 1 at the last index, 4095,
    // without wrapping.
    table_[kTableSize] = table_[0];
}

double Pad::Sample(double phase) const {
    // Subtracting the floor also handles negative phases: -0.25 becomes 0.75, which is table
    // position 3072.
    const double pos = (phase - std::floor(phase)) * kTableSize;
    const std::size_t i = static_cast<std::size_t>(pos);
    const double frac = pos - static_cast<double>(i);
    return table_[i] * (1.0 - frac) + table_[i + 1] * frac;
}

std::vector<float> Pad::Note(double hz, double amplitude, double attack, double hold, double release,
                             std::uint64_t seed) const {
    const double total = attack + hold + release;
    const std::size_t n = static_cast<std::size_t>(std::lround(total * Signal::kRate));
    std::vector<float> out(n, 0.0f);
    Random rng(seed);
    // Upper harmonics would alias on high notes; those stay below the band limit because pads
    // are only played below 1 kHz.
    const double detune[3] = {-0.0045, 0.0, 0.0052};
    double phase[3];
    for (double& p : phase) {
        // Random starting phases keep the three oscillators from beginning in step; the seed makes
        // them repeatable.
        p = rng.Uniform();
    }
    const double dt = 1.0 / Signal::kRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt;
        double env;
        if (t < attack) {
            env = 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        } else if (t < attack + hold) {
            env = 1.0;
        } else {
            env = 0.5 + 0.5 * std::cos(std::numbers::pi * (t - attack - hold) / release);
        }
        double s = 0.0;
        for (int v = 0; v < 3; ++v) {
            phase[v] += hz * (1.0 + detune[v]) * dt;
            s += Sample(phase[v]);
        }
        // Each oscillator stays within 1, so dividing by three keeps the note within the given
        // amplitude.
        out[i] = static_cast<float>(s * env * amplitude / 3.0);
    }
    return out;
}

}  // namespace synth
