#include "CelebrationClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Bell.h"
#include "Biquad.h"
#include "ClipMath.h"
#include "Pad.h"
#include "Random.h"
#include "Reverb.h"
#include "Svf.h"

namespace synth {

namespace {

void AddRoom(Signal& s, double roomSize, double wet) {
    Reverb room(roomSize, 0.5, 1.0);
    auto& l = s.Channel(0);
    auto& r = s.Channel(1);
    for (std::size_t i = 0; i < s.Frames(); ++i) {
        double wl, wr;
        room.Process(l[i], r[i], wl, wr);
        l[i] = static_cast<float>(l[i] + wet * wl);
        r[i] = static_cast<float>(r[i] + wet * wr);
    }
}

}  // namespace

Signal CelebrationClips::Magic() {
    Signal s = Signal::Seconds(2, 2.6);
    Random rng(301);
    const Bell glock({{1.0, 1.0, 1.2}, {2.76, 0.22, 0.5}, {5.4, 0.07, 0.2}}, 0.001);

    // A quick run up the pentatonic scale of F, left to right.
    const double run[] = {84, 86, 89, 91, 93, 96, 98, 101};
    for (int k = 0; k < 8; ++k) {
        const double pan = -0.6 + 1.2 * k / 7.0;
        const double amp = k == 7 ? 0.5 : 0.3 + 0.02 * k;
        s.Mix(glock.Note(MidiHz(run[k]), amp, 1.6), At(0.065 * k), PanLeft(pan), PanRight(pan));
    }
    // A warm chord blooms beneath it.
    const Pad warm(1.8);
    for (double note : {65.0, 69.0, 72.0, 77.0}) {
        s.Mix(warm.Note(MidiHz(note), 0.11, 0.18, 0.4, 1.3, static_cast<std::uint64_t>(note)), At(0.03), 0.8,
              0.8);
    }
    // Glitter: tiny high chimes thinning out.
    const Bell dust({{1.0, 1.0, 0.25}, {2.76, 0.15, 0.08}}, 0.001);
    const double sparkle[] = {96, 98, 101, 103, 105, 108, 110};
    for (int k = 0; k < 48; ++k) {
        const double at = 0.12 + 1.5 * std::pow(rng.Uniform(), 1.8);
        const double note = sparkle[static_cast<int>(rng.Uniform() * 7.0) % 7];
        const double pan = rng.Bipolar() * 0.9;
        const double amp = 0.07 * (1.0 - at / 1.8) * rng.Range(0.5, 1.0);
        s.Mix(dust.Note(MidiHz(note), amp, 0.3), At(at), PanLeft(pan), PanRight(pan));
    }
    AddRoom(s, 0.8, 1.2);
    s.FinishOneShot(-3.0, 0.4);
    return s;
}

Signal CelebrationClips::Omg() {
    const double length = 2.6;
    Signal dry = Signal::Seconds(2, length);
    Random rng(401);
    const Pad voice(1.0);

    // Six singers on an F major chord, each doubled slightly out of tune for a small crowd.
    // Each note scoops up into pitch, gains a vibrato, and fades as the "wow" closes.
    const double chord[] = {53, 57, 60, 65, 69, 72};
    const std::size_t n = dry.Frames();
    for (int v = 0; v < 12; ++v) {
        const double note = chord[v % 6];
        const double detune = (v < 6 ? -1.0 : 1.0) * rng.Range(0.004, 0.009);
        const double pan = std::clamp(-0.75 + 1.5 * (v % 6) / 5.0 + (v < 6 ? -0.1 : 0.1), -1.0, 1.0);
        const double vibRate = rng.Range(4.8, 6.0);
        const double vibPhase = rng.Uniform() * kTwoPi;
        const double onset = rng.Range(0.0, 0.05);
        const double scoop = rng.Range(2.5, 3.5);  // semitones below the note at the start
        double phase = rng.Uniform();
        std::vector<float> line(n, 0.0f);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / Signal::kRate - onset;
            if (t < 0.0) {
                continue;
            }
            const double vib = 0.006 * std::min(std::max(t - 0.35, 0.0) / 0.4, 1.0) *
                               std::sin(kTwoPi * vibRate * t + vibPhase);
            // Up into the note, and a sigh down as the "wow" closes.
            const double close = std::clamp((t - 1.2) / 1.0, 0.0, 1.0);
            const double bend = -scoop * std::exp(-t / 0.07) - 2.0 * close * close * (3.0 - 2.0 * close);
            const double hz = MidiHz(note + bend) * (1.0 + detune + vib);
            phase += hz / Signal::kRate;
            double env = std::min(t / 0.12, 1.0);
            if (t > 1.3) {
                env *=
                    std::max(0.0, 0.5 + 0.5 * std::cos(std::numbers::pi * std::min((t - 1.3) / 0.95, 1.0)));
            }
            line[i] = static_cast<float>(voice.Sample(phase) * env);
        }
        dry.Mix(line, 0, 0.16 * PanLeft(pan), 0.16 * PanRight(pan));
    }
    // Breath in the voices; it goes through the mouth below like the singing does.
    for (int c = 0; c < 2; ++c) {
        auto& ch = dry.Channel(c);
        Biquad soft = Biquad::LowPass(3500.0, 0.7);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / Signal::kRate;
            const double env = std::min(t / 0.08, 1.0) * std::exp(-t / 0.9);
            ch[i] += static_cast<float>(0.12 * env * soft.Process(rng.Bipolar()));
        }
    }

    // The mouth: three formants glide from "oo" to "ah" and, as it fades, back towards "oh".
    struct Vowel {
        double f1, f2, f3;
    };
    const Vowel oo{320.0, 800.0, 2240.0}, ah{730.0, 1090.0, 2440.0}, oh{520.0, 840.0, 2410.0};
    auto vowelAt = [&](double t) {
        auto mix = [](const Vowel& a, const Vowel& b, double w) {
            w = std::clamp(w, 0.0, 1.0);
            w = 0.5 - 0.5 * std::cos(std::numbers::pi * w);
            return Vowel{a.f1 + (b.f1 - a.f1) * w, a.f2 + (b.f2 - a.f2) * w, a.f3 + (b.f3 - a.f3) * w};
        };
        return t < 1.1 ? mix(oo, ah, (t - 0.04) / 0.36) : mix(ah, oh, (t - 1.1) / 0.9);
    };
    Signal s = Signal::Seconds(2, length);
    for (int c = 0; c < 2; ++c) {
        Svf f1, f2, f3;
        const auto& in = dry.Channel(c);
        auto& out = s.Channel(c);
        for (std::size_t i = 0; i < n; ++i) {
            const Vowel vw = vowelAt(static_cast<double>(i) / Signal::kRate);
            f1.Set(vw.f1, 6.0);
            f2.Set(vw.f2, 9.0);
            f3.Set(vw.f3, 12.0);
            const double x = in[i];
            out[i] = static_cast<float>(f1.BandPass(x) + 0.5 * f2.BandPass(x) + 0.22 * f3.BandPass(x));
        }
    }
    AddRoom(s, 0.75, 0.9);
    s.FinishOneShot(-3.0, 0.25);
    return s;
}

}  // namespace synth
