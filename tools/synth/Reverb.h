#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace synth {

// A small stereo room (parallel damped combs into series all-passes), enough to give the chimes,
// the voices and the music a soft space around them.
class Reverb {
public:
    // roomSize and damping from 0 to 1; width 0 (mono tail) to 1 (wide).
    Reverb(double roomSize, double damping, double width);

    // Returns the wet signal only; the caller mixes it with the dry one.
    void Process(double inLeft, double inRight, double& outLeft, double& outRight);

private:
    struct Comb {
        std::vector<double> buffer;
        std::size_t pos = 0;
        double store = 0.0;
        double Process(double x, double feedback, double damp);
    };
    struct Allpass {
        std::vector<double> buffer;
        std::size_t pos = 0;
        double Process(double x);
    };

    std::array<Comb, 8> combsLeft_, combsRight_;
    std::array<Allpass, 4> allpassLeft_, allpassRight_;
    double feedback_, damp_, wet1_, wet2_;
};

}  // namespace synth
