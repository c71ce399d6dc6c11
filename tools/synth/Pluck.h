#pragma once

#include <cstdint>
#include <vector>

namespace synth {

// A plucked string (a noise burst circulating in a tuned, damped delay line): a soft nylon
// guitar or harp when the burst is darkened.
class Pluck {
public:
    // brightness 0 (dark, thumb pluck) to 1 (bright pick); ringSeconds: time to fall by 60 dB.
    Pluck(double brightness, double ringSeconds);

    // One note; the seed fixes the burst, so the same note sounds the same on every build.
    std::vector<float> Note(double hz, double amplitude, double seconds, std::uint64_t seed) const;

private:
    double brightness_;
    double ring_;
};

}  // namespace synth
