#pragma once

#include <cstdint>
#include <vector>

namespace synth {

// A warm, slowly breathing tone: three slightly detuned band-limited oscillators read from one
// soft wave table, with a long rise and fall.
class Pad {
public:
    // harmonicTilt: how fast the upper harmonics fall (1 = saw-like, 2 = nearly a flute).
    explicit Pad(double harmonicTilt);

    // One held note; the note sounds for attack + hold + release seconds.
    std::vector<float> Note(double hz, double amplitude, double attack, double hold, double release,
                            std::uint64_t seed) const;

    // Reads the table at a phase in cycles (only the fraction is used).
    double Sample(double phase) const;

private:
    std::vector<float> table_;
};

}  // namespace synth
