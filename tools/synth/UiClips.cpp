/*
 * Synthesises the short interface sounds, each from nothing on every call. Every method makes a
 * mono Signal, adds its layers from sine sweeps, Bell notes and filtered noise, and hands the sum
 * to FinishOneShot. That last step sets the peak, so the gains inside a method only balance its
 * layers against each other, while the decibel value sets how loud the clip is beside the others.
 * Noise seeds are fixed or derived from fixed times, so results repeat.
 */
#include "UiClips.h"

#include <cmath>
#include <numbers>

#include "Bell.h"
#include "Biquad.h"
#include "ClipMath.h"
#include "Random.h"
#include "Svf.h"

namespace synth {

namespace {

// A short burst of coloured noise that dies away with the given time constant.
std::vector<float> NoiseTick(double seconds, double tau, double centreHz, double q, std::uint64_t seed) {
    const std::size_t n = static_cast<std::size_t>(seconds * Signal::kRate);
    std::vector<float> out(n);
    Random rng(seed);
    Biquad band = Biquad::BandPass(centreHz, q);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / Signal::kRate;
        // The envelope is applied after the filter, so the filter's own ringing is damped as well.
        // The caller should allow several time constants: 0.012 seconds at 0.0018 leaves about 0.1
        // percent at the cut.
        out[i] = static_cast<float>(band.Process(rng.Bipolar()) * std::exp(-t / tau));
    }
    return out;
}

}  // namespace

Signal UiClips::Hover() {
    Signal s = Signal::Seconds(1, 0.14);
    auto& out = s.Channel(0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Signal::kRate;
        // The pitch starts at 740 Hz and settles towards 1040 Hz; after 12 ms it has reached about
        // 930 Hz.
        const double f = 1040.0 - 300.0 * std::exp(-t / 0.012);
        // Adding up the phase step by step keeps the wave continuous while the frequency moves.
        phase += kTwoPi * f / Signal::kRate;
        const double attack = t < 0.004 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 0.004) : 1.0;
        // Falls by a factor of 1000, or 60 dB, in 0.11 seconds, so little is left when the clip
        // ends at 0.14.
        const double env = attack * std::exp(-t * std::log(1000.0) / 0.11);
        out[i] = static_cast<float>(env * (std::sin(phase) + 0.12 * std::sin(2.0 * phase)));
    }
    s.FinishOneShot(-15.0, 0.02);
    return s;
}

Signal UiClips::Click() {
    Signal s = Signal::Seconds(1, 0.22);
    const Bell block({{1.0, 1.0, 0.09}, {2.71, 0.45, 0.05}, {5.2, 0.18, 0.025}, {8.6, 0.07, 0.012}}, 0.0006);
    s.Mix(block.Note(540.0, 1.0, 0.22, 0.05), 0, 1.0, 1.0);
    // The noise lasts only 12 ms and colours the strike, while the Bell note carries the pitch.
    // Equal gains pass through the mono mix unchanged.
    s.Mix(NoiseTick(0.012, 0.0018, 2600.0, 1.1, 11), 0, 0.35, 0.35);
    s.FinishOneShot(-7.0, 0.02);
    return s;
}

Signal UiClips::Tick() {
    Signal s = Signal::Seconds(1, 0.07);
    const Bell tooth({{1.0, 1.0, 0.03}, {2.3, 0.5, 0.018}, {4.1, 0.22, 0.01}}, 0.0003);
    s.Mix(tooth.Note(1900.0, 1.0, 0.07, 0.03), 0, 1.0, 1.0);
    s.Mix(NoiseTick(0.008, 0.0012, 3500.0, 0.9, 12), 0, 0.3, 0.3);
    s.FinishOneShot(-9.0, 0.012);
    return s;
}

Signal UiClips::Color() {
    Signal s = Signal::Seconds(1, 0.8);
    auto& out = s.Channel(0);
    // The droplet: a bubble whose pitch rises as it closes.
    {
        double phase = 0.0;
        for (std::size_t i = 0; i < At(0.25); ++i) {
            const double t = static_cast<double>(i) / Signal::kRate;
            // Rises by equal ratios, not equal steps in hertz: halfway, at 0.035 seconds, it is at
            // about 671 Hz. From 0.07 seconds it holds 1250 Hz.
            const double f = 360.0 * std::pow(1250.0 / 360.0, std::min(t / 0.07, 1.0));
            phase += kTwoPi * f / Signal::kRate;
            const double attack = t < 0.003 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 0.003) : 1.0;
            // The droplet is down 60 dB at 0.16 seconds and about 94 dB where the loop stops, so
            // it needs no fade of its own.
            const double env = attack * std::exp(-t * std::log(1000.0) / 0.16);
            out[i] += static_cast<float>(env * std::sin(phase));
        }
    }
    // A brush stroke under it.
    {
        Random rng(13);
        Svf band;
        Biquad soft = Biquad::LowPass(6000.0, 0.7);
        for (std::size_t i = 0; i < At(0.26); ++i) {
            const double t = static_cast<double>(i) / Signal::kRate;
            // The band's centre climbs from 1500 to 4500 Hz over the stroke, so the filter is set
            // anew for each sample.
            band.Set(1500.0 + 3000.0 * (t / 0.26), 1.4);
            const double env = std::sin(std::numbers::pi * t / 0.26);
            // The squared sine starts and ends the stroke at zero with no slope, and peaks at 0.13
            // seconds.
            out[i] += static_cast<float>(0.14 * env * env * soft.Process(band.BandPass(rng.Bipolar())));
        }
    }
    // And a small chime as the colour lands (a fifth, E6 and B6).
    const Bell chime({{1.0, 1.0, 0.6}, {2.0, 0.12, 0.3}, {3.0, 0.04, 0.15}}, 0.002);
    s.Mix(chime.Note(1318.5, 0.32, 0.7), At(0.045), 1.0, 1.0);
    s.Mix(chime.Note(1975.5, 0.2, 0.65), At(0.1), 1.0, 1.0);
    s.FinishOneShot(-6.0, 0.08);
    return s;
}

Signal UiClips::Capture() {
    Signal s = Signal::Seconds(1, 0.4);
    const Bell body({{1.0, 1.0, 0.03}, {2.4, 0.5, 0.02}, {3.9, 0.3, 0.012}}, 0.0004);
    const Bell thunk({{1.0, 1.0, 0.05}, {2.1, 0.2, 0.03}}, 0.0008);
    struct Stage {
        double at, level, bodyHz, noiseHz;
    };
    // The blades open, a spring whirrs, the blades close.
    for (const Stage& st : {Stage{0.004, 1.0, 1200.0, 3500.0}, Stage{0.12, 0.8, 1050.0, 2800.0}}) {
        const std::size_t at = At(st.at);
        // Adding the start frame to the seed gives the two stages different noise, so the second
        // isn't a copy of the first.
        s.Mix(NoiseTick(0.02, 0.0016, st.noiseHz, 0.9, 14 + at), at, 0.9 * st.level, 0.9 * st.level);
        s.Mix(body.Note(st.bodyHz, 0.45 * st.level, 0.05), at, 1.0, 1.0);
        s.Mix(thunk.Note(140.0, 0.5 * st.level, 0.08, 0.3), at, 1.0, 1.0);
    }
    Random rng(15);
    Biquad low = Biquad::LowPass(900.0, 0.7);
    auto& out = s.Channel(0);
    for (std::size_t i = At(0.02); i < At(0.115); ++i) {
        // Runs from 0 to 1 between 0.02 and 0.115 seconds, so the sine below brings the whirr in
        // and out from zero, and it ends just before the second stage at 0.12.
        const double t = (static_cast<double>(i) / Signal::kRate - 0.02) / 0.095;
        out[i] += static_cast<float>(0.05 * std::sin(std::numbers::pi * t) * low.Process(rng.Bipolar()));
    }
    s.FinishOneShot(-6.0, 0.04);
    return s;
}

}  // namespace synth
