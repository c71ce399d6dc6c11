#pragma once

namespace synth {

// Second-order filter (transposed direct form II) with the usual audio-cookbook designs.
class Biquad {
public:
    static Biquad LowPass(double hz, double q);
    static Biquad HighPass(double hz, double q);
    // Band pass with 0 dB gain at the centre.
    static Biquad BandPass(double hz, double q);
    static Biquad Peak(double hz, double q, double gainDb);

    double Process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void Reset() { z1_ = z2_ = 0.0; }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace synth
