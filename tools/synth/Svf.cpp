/*
 * Splits a signal into low, band and high parts, with Set choosing the cutoff and Process
 * advancing two stored states.
 */
#include "Svf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace synth {

void Svf::Set(double hz, double q) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 19845 Hz.
    const double nyquistSafe = std::clamp(hz, 10.0, Signal::kRate * 0.45);
    const double g = std::tan(std::numbers::pi * nyquistSafe / Signal::kRate);
    // Only coefficients change here; the states carry on, so Set can run between samples.
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::Process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

}  // namespace synth
