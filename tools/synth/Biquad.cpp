/*
 * Turns a frequency, a Q and, for Peak, a gain into the five coefficients Process runs on. Each
 * design takes its angle terms from AngleFor and leaves the scaling to the private constructor.
 */
#include "Biquad.h"

#include <cmath>
#include <numbers>

#include "Signal.h"

namespace synth {

namespace {
struct Angle {
    double cosw, alpha;
};
Angle AngleFor(double hz, double q) {
    const double w = 2.0 * std::numbers::pi * hz / Signal::kRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}
}  // namespace

// Dividing by a0 makes the leading feedback coefficient 1, so Process needs no division per
// sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double hz, double q) {
    const Angle a = AngleFor(hz, q);
    return Biquad((1 - a.cosw) / 2, 1 - a.cosw, (1 - a.cosw) / 2, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

Biquad Biquad::HighPass(double hz, double q) {
    const Angle a = AngleFor(hz, q);
    return Biquad((1 + a.cosw) / 2, -(1 + a.cosw), (1 + a.cosw) / 2, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

Biquad Biquad::BandPass(double hz, double q) {
    const Angle a = AngleFor(hz, q);
    return Biquad(a.alpha, 0.0, -a.alpha, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

Biquad Biquad::Peak(double hz, double q, double gainDb) {
    const Angle a = AngleFor(hz, q);
    // At the centre the gain is g squared, hence 40 and not 20: 6 dB gives g = 1.41 and a gain of
    // about 2.
    const double g = std::pow(10.0, gainDb / 40.0);
    return Biquad(1 + a.alpha * g, -2 * a.cosw, 1 - a.alpha * g, 1 + a.alpha / g, -2 * a.cosw,
                  1 - a.alpha / g);
}

}  // namespace synth
