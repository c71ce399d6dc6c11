/*
 * Builds a struck note in two passes: decaying sine partials are summed into one mono buffer, then
 * the loudness, a raised-cosine attack and the closing fade are applied to the sum. Nothing is
 * kept between calls, so equal arguments give equal samples.
 */
#include "Bell.h"

#include <cmath>
#include <numbers>

#include "Signal.h"

namespace synth {

Bell::Bell(std::vector<Partial> partials, double attackSeconds)
    : partials_(std::move(partials)), attack_(attackSeconds) {}

std::vector<float> Bell::Note(double hz, double amplitude, double seconds, double pitchDrop) const {
    const std::size_t n = static_cast<std::size_t>(std::lround(seconds * Signal::kRate));
    std::vector<float> out(n, 0.0f);
    const double dt = 1.0 / Signal::kRate;
    const double nyquist = Signal::kRate * 0.45;
    for (const Partial& p : partials_) {
        const double f = hz * p.ratio;
        // Partials this high are dropped, since a sine past half the sample rate would alias.
        if (f >= nyquist) {
            continue;
        }
        // exp(-t * rate) falls by 60 dB at t = decay.
        const double rate = std::log(1000.0) / p.decay;
        double phase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) * dt;
            const double bend = 1.0 + pitchDrop * std::exp(-t / 0.012);
            // Phase is accumulated step by step because the bend keeps changing the frequency.
            phase += 2.0 * std::numbers::pi * f * bend * dt;
            const double env = std::exp(-t * rate);
            // This level, -100 dB, is reached at 5/3 of decay: a 1.2 s partial stops after 2 s.
            if (env < 1e-5) {
                break;
            }
            out[i] += static_cast<float>(p.gain * env * std::sin(phase));
        }
    }
    const std::size_t attack = static_cast<std::size_t>(attack_ * Signal::kRate);
    // The cap fits the fade into notes shorter than 15 ms.
    const std::size_t release = std::min(n, static_cast<std::size_t>(0.015 * Signal::kRate));
    for (std::size_t i = 0; i < n; ++i) {
        double env = amplitude;
        if (i < attack) {
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / attack);
        }
        if (i + release >= n) {
            const double r = static_cast<double>(n - 1 - i) / release;
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * r);
        }
        out[i] = static_cast<float>(out[i] * env);
    }
    return out;
}

}  // namespace synth
