#pragma once

#include <vector>

namespace synth {

// A struck resonator: a sum of exponentially decaying sine partials. With wooden ratios it is a
// wood block or a marimba bar, with glassy ratios a chime or a music box.
class Bell {
public:
    struct Partial {
        double ratio;  // frequency as a multiple of the note's frequency
        double gain;
        double decay;  // seconds for the partial to fall by 60 dB
    };

    explicit Bell(std::vector<Partial> partials, double attackSeconds = 0.002);

    // One note of the given length (seconds); the last 15 ms fade to zero so a cut-off tail
    // never clicks. pitchDrop bends the note down from (1 + pitchDrop) times its frequency in
    // the first milliseconds, as a struck bar does.
    std::vector<float> Note(double hz, double amplitude, double seconds, double pitchDrop = 0.0) const;

private:
    std::vector<Partial> partials_;
    double attack_;
};

}  // namespace synth
