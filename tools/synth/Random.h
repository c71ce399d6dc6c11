#pragma once

#include <cstdint>

namespace synth {

// A small seeded generator (splitmix64). Every clip draws from its own fixed seed, so the
// synthesiser writes the same bytes on every build.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint64_t state_;
};

}  // namespace synth
