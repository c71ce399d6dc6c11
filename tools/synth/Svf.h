#pragma once

namespace synth {

// State-variable filter (trapezoidal form): stays stable and quiet when its cutoff moves every
// sample, which the swept filters of the pads, the voices and the cutting hiss need.
class Svf {
public:
    struct Out {
        double low, band, high;
    };

    void Set(double hz, double q);
    Out Process(double x);
    // Band output scaled to 0 dB at the centre.
    double BandPass(double x) { return Process(x).band * k_; }

private:
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 1.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace synth
