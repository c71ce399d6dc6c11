#include "WoodClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Bell.h"
#include "Biquad.h"
#include "ClipMath.h"
#include "Random.h"
#include "Svf.h"

namespace synth {

namespace {

// A splinter: a very short burst of noise through a resonance.
std::vector<float> Splinter(double hz, double tau, Random& rng) {
    const std::size_t n = At(tau * 8.0);
    std::vector<float> out(n);
    Biquad band = Biquad::BandPass(hz, 1.3);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / Signal::kRate;
        out[i] = static_cast<float>(band.Process(rng.Bipolar()) * std::exp(-t / tau));
    }
    return out;
}

// What makes one chisel sound unlike another.
struct Colour {
    double hissHz;   // centre of the main hiss
    double hissQ;    // narrow = a sharper, more whistling hiss
    double topHz;    // overall brightness
    double bodyHz;   // the wood's rumble under the hiss
    double body;     // its level
    int spinCycles;  // revolutions of the blank heard per loop (chatter rate)
    double chatter;  // depth of that flutter
    int crackles;    // torn fibres per loop
    double ringHz;   // the steel's faint whistle
    double ring;     // its level
    std::uint64_t seed;
};

// From a broad, dark roughing cut to a thin, bright point cut.
constexpr Colour kColours[WoodClips::kChisels] = {
    {1800.0, 0.9, 7000.0, 320.0, 0.55, 54, 0.30, 90, 2950.0, 0.05, 101},   // broad and warm
    {2600.0, 1.1, 7500.0, 380.0, 0.40, 60, 0.20, 60, 3400.0, 0.06, 102},   // smooth, rounded
    {4200.0, 1.4, 9000.0, 450.0, 0.22, 66, 0.12, 35, 3900.0, 0.07, 103},   // silky and bright
    {5200.0, 2.4, 8500.0, 520.0, 0.18, 72, 0.25, 45, 4600.0, 0.12, 104},   // narrow, singing
    {1400.0, 0.8, 6000.0, 260.0, 0.60, 48, 0.45, 160, 2500.0, 0.04, 105},  // rough, raspy scrape
    {1150.0, 1.0, 5500.0, 220.0, 0.70, 45, 0.28, 70, 2200.0, 0.05, 106},   // deep and hollow
    {6100.0, 3.0, 9500.0, 600.0, 0.15, 78, 0.15, 25, 5300.0, 0.10, 107},   // thin, airy point
    {3200.0, 1.8, 8000.0, 420.0, 0.30, 57, 0.40, 55, 3600.0, 0.08, 108},   // rhythmic, beady
};

double Rms(const std::vector<float>& x) {
    double sum = 0.0;
    for (float s : x) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(x.size(), 1)));
}

}  // namespace

Signal WoodClips::Crack() {
    Signal s = Signal::Seconds(1, 0.8);
    Random rng(201);

    // The snap: one sharp break, then splinters tearing for a few tens of milliseconds.
    double t = 0.004;
    double level = 1.0;
    for (int k = 0; k < 8; ++k) {
        s.Mix(Splinter(rng.Range(1800.0, 5200.0), rng.Range(0.0012, 0.0035), rng), At(t), level, level);
        t += rng.Range(0.002, 0.009);
        level *= 0.78;
    }
    // The wood body rings briefly and the blank gives a low knock.
    const Bell body({{1.0, 1.0, 0.12}, {2.37, 0.6, 0.08}, {4.1, 0.35, 0.05}, {6.3, 0.2, 0.03}}, 0.0005);
    s.Mix(body.Note(380.0, 0.35, 0.3), At(0.004), 1.0, 1.0);
    const Bell knock({{1.0, 1.0, 0.14}, {1.9, 0.3, 0.06}}, 0.001);
    s.Mix(knock.Note(95.0, 0.7, 0.3, 0.5), At(0.004), 1.0, 1.0);
    // A short rush of fibres behind it...
    {
        Biquad band = Biquad::BandPass(1300.0, 0.7);
        auto& out = s.Channel(0);
        for (std::size_t i = At(0.008); i < At(0.4); ++i) {
            const double u = static_cast<double>(i) / Signal::kRate - 0.008;
            const double attack = std::min(u / 0.004, 1.0);
            out[i] += static_cast<float>(0.3 * attack * std::exp(-u / 0.05) * band.Process(rng.Bipolar()));
        }
    }
    // ...and a few late crackles as the piece flies off.
    for (int k = 0; k < 6; ++k) {
        const double at = rng.Range(0.06, 0.32);
        s.Mix(Splinter(rng.Range(2000.0, 4500.0), 0.0012, rng), At(at), 0.18 * (1.0 - at), 0.18 * (1.0 - at));
    }
    s.FinishOneShot(-3.0, 0.08, 0.0005);
    return s;
}

Signal WoodClips::Cut(int chisel) {
    const Colour& c = kColours[std::clamp(chisel, 0, kChisels - 1)];
    const std::size_t n = At(kCutLoopSeconds);
    Random rng(c.seed);

    // Slow changes of pressure as the hand moves, and the flutter of the spinning blank. Every
    // modulation repeats a whole number of times per loop.
    double pressurePhase[4];
    for (double& p : pressurePhase) {
        p = rng.Uniform() * kTwoPi;
    }
    const double brightPhase = rng.Uniform() * kTwoPi;
    auto position = [n](std::size_t i) { return static_cast<double>(i) / static_cast<double>(n); };
    auto pressure = [&](double x) {
        return 1.0 + 0.14 * std::sin(kTwoPi * x + pressurePhase[0]) +
               0.09 * std::sin(kTwoPi * 2 * x + pressurePhase[1]) +
               0.06 * std::sin(kTwoPi * 3 * x + pressurePhase[2]) +
               0.05 * std::sin(kTwoPi * 5 * x + pressurePhase[3]);
    };
    auto chatter = [&](double x) {
        const double a = kTwoPi * c.spinCycles * x;
        return 1.0 + c.chatter * (0.7 * std::cos(a) + 0.3 * std::cos(2.0 * a + 0.6));
    };

    // The excitation, one loop long: noise shaped by pressure and flutter, plus torn fibres.
    std::vector<double> excite(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = position(i);
        excite[i] = rng.Bipolar() * pressure(x) * chatter(x);
    }
    for (int k = 0; k < c.crackles; ++k) {
        const std::size_t at = static_cast<std::size_t>(rng.Uniform() * static_cast<double>(n));
        const double tau = rng.Range(0.0004, 0.0016);
        const double level = rng.Range(1.5, 4.0);
        for (std::size_t j = 0; j < At(tau * 8.0); ++j) {
            const double u = static_cast<double>(j) / Signal::kRate;
            excite[(at + j) % n] += level * rng.Bipolar() * std::exp(-u / tau);
        }
    }

    // The filters run over the loop twice and only the second pass is kept: their state at the
    // start of the kept pass is the state at its end, so the loop joins without a seam.
    Svf hiss;
    Biquad body = Biquad::BandPass(c.bodyHz, 0.8);
    Biquad ring = Biquad::BandPass(c.ringHz, 45.0);
    Biquad top = Biquad::LowPass(c.topHz, 0.7);
    Biquad floor = Biquad::HighPass(70.0, 0.7);
    Signal s(1, n);
    auto& out = s.Channel(0);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const double x = position(i);
            hiss.Set(c.hissHz * (1.0 + 0.12 * std::sin(kTwoPi * 2 * x + brightPhase)), c.hissQ);
            const double e = excite[i];
            double y = hiss.BandPass(e) + c.body * body.Process(e) + c.ring * 6.0 * ring.Process(e);
            y = floor.Process(top.Process(y));
            if (pass == 1) {
                out[i] = static_cast<float>(y);
            }
        }
    }
    s.RemoveMean();
    // Every chisel at the same loudness, with headroom for the fibre crackles.
    const double rms = Rms(out);
    if (rms > 0.0) {
        s.Scale(std::pow(10.0, -22.0 / 20.0) / rms);
    }
    if (s.Peak() > std::pow(10.0, -1.0 / 20.0)) {
        s.NormalisePeak(-1.0);
    }
    s.RotateLoopToQuietStart(0, n);
    return s;
}

}  // namespace synth
