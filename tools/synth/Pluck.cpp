/*
 * Renders a note by feeding a short noise burst into a delay line whose length sets the pitch.
 * Each pass around the loop averages neighbouring samples, which dulls the tone, and applies a
 * gain, which sets the ring time. A second pass over the finished samples shapes the start, the
 * end and the level. All working state is local to Note, so notes don't affect each other.
 */
#include "Pluck.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Random.h"
#include "Signal.h"

namespace synth {

Pluck::Pluck(double brightness, double ringSeconds) : brightness_(brightness), ring_(ringSeconds) {}

std::vector<float> Pluck::Note(double hz, double amplitude, double seconds, std::uint64_t seed) const {
    const std::size_t n = static_cast<std::size_t>(std::lround(seconds * Signal::kRate));
    std::vector<float> out(n, 0.0f);

    // The two-point average in the loop delays by half a sample; the rest is a fractional
    // delay read with linear interpolation.
    const double period = Signal::kRate / hz;
    const double delay = period - 0.5;
    // The spare cells keep both interpolated reads on samples already written. At 441 Hz the
    // period is 100, the delay 99.5 and the size 103; the first read lands at 3.5, halfway between
    // cells 3 and 4.
    const std::size_t size = static_cast<std::size_t>(delay) + 4;
    std::vector<double> line(size, 0.0);

    // Excitation: one period of darkened noise, without offset.
    Random rng(seed);
    Biquad tone = Biquad::LowPass(hz * (2.0 + 14.0 * brightness_), 0.6);
    const std::size_t burst = static_cast<std::size_t>(period);
    std::vector<double> excite(burst);
    double mean = 0.0;
    for (std::size_t i = 0; i < burst; ++i) {
        excite[i] = tone.Process(rng.Bipolar());
        mean += excite[i];
    }
    // The loop's average passes a constant offset unchanged, so an offset in the burst would fade
    // only through loopGain and linger under the note.
    mean /= static_cast<double>(burst);

    // The gain per trip that adds up to -60 dB after hz * ring_ trips. At 220 Hz and 2 seconds
    // that is 440 trips at about 0.9844 each.
    const double loopGain = std::pow(10.0, -3.0 / (hz * ring_));
    std::size_t write = 0;
    double previous = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double readPos = static_cast<double>(write) - delay;
        while (readPos < 0.0) {
            readPos += static_cast<double>(size);
        }
        const std::size_t r0 = static_cast<std::size_t>(readPos);
        const double frac = readPos - static_cast<double>(r0);
        const double delayed = line[r0 % size] * (1.0 - frac) + line[(r0 + 1) % size] * frac;
        const double averaged = 0.5 * (delayed + previous);
        previous = delayed;
        const double input = i < burst ? excite[i] - mean : 0.0;
        const double y = input + loopGain * averaged;
        line[write] = y;
        write = write + 1 == size ? 0 : write + 1;
        out[i] = static_cast<float>(y);
    }

    // A soft start (the finger) and a damped end.
    const std::size_t attack = static_cast<std::size_t>(0.003 * Signal::kRate);
    // A note shorter than 60 ms is damped over its whole length; the last sample gets a weight of
    // zero.
    const std::size_t release = std::min(n, static_cast<std::size_t>(0.06 * Signal::kRate));
    for (std::size_t i = 0; i < n; ++i) {
        double env = amplitude;
        if (i < attack) {
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / attack);
        }
        if (i + release >= n) {
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(n - 1 - i) / release);
        }
        out[i] = static_cast<float>(out[i] * env);
    }
    return out;
}

}  // namespace synth
