#include "Music.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Bell.h"
#include "Biquad.h"
#include "ClipMath.h"
#include "Pad.h"
#include "Pluck.h"
#include "Random.h"
#include "Reverb.h"
#include "Svf.h"

namespace synth {

namespace {

constexpr double kBeat = 60.0 / Music::kBeatsPerMinute;
constexpr double kBar = 4.0 * kBeat;

struct Chord {
    int bass;
    std::array<int, 4> pad;  // held voices around middle C
    std::array<int, 4> arp;  // chord tones an octave up, for the plucks
};

const Chord kF{41, {53, 57, 60, 64}, {65, 69, 72, 76}};
const Chord kAm{45, {55, 57, 60, 64}, {64, 67, 69, 72}};
const Chord kBb{46, {53, 58, 60, 62}, {62, 65, 70, 72}};
const Chord kC{48, {55, 60, 62, 64}, {64, 67, 72, 74}};
const Chord kDm{38, {53, 57, 60, 62}, {62, 65, 69, 72}};
const Chord kGm{43, {55, 58, 62, 65}, {62, 65, 67, 70}};

// F Am Bb C, twice; Dm Am Bb F; Gm Am Bb C, which leads back to the first bar.
const std::array<const Chord*, Music::kBars> kProgression{&kF,  &kAm, &kBb, &kC, &kF,  &kAm, &kBb, &kC,
                                                          &kDm, &kAm, &kBb, &kF, &kGm, &kAm, &kBb, &kC};

// Eighth-note patterns of the arpeggio, by four-bar section (-1 rests): sparse, flowing,
// flowing, thinning again so the loop's return to the start feels like breathing in.
const std::array<std::array<int, 8>, 4> kArpPatterns{{
    {0, -1, 2, -1, 1, -1, 3, -1},
    {0, 1, 2, 3, 1, 2, 3, 2},
    {0, 2, 1, 3, 0, 2, 3, 1},
    {0, -1, 2, 1, -1, 3, 2, -1},
}};

struct Note {
    int bar;
    double beat;
    double beats;
    int pitch;
};

// The melody enters in bar 5 and rests through bars 1 to 4.
const Note kMelody[] = {
    {4, 0, 1.5, 72},    {4, 1.5, 0.5, 69}, {4, 2, 1, 72},    {4, 3, 1, 74},      {5, 0, 2, 76},
    {5, 2, 1, 74},      {5, 3, 1, 72},     {6, 0, 1.5, 74},  {6, 1.5, 0.5, 72},  {6, 2, 1, 70},
    {6, 3, 1, 69},      {7, 0, 3, 67},     {8, 0, 1, 69},    {8, 1, 1, 72},      {8, 2, 1, 74},
    {8, 3, 1, 77},      {9, 0, 2, 76},     {9, 2, 1, 72},    {9, 3, 1, 69},      {10, 0, 1.5, 74},
    {10, 1.5, 0.5, 72}, {10, 2, 1, 70},    {10, 3, 1, 69},   {11, 0, 1, 69},     {11, 1, 3, 72},
    {12, 0, 1, 70},     {12, 1, 1, 74},    {12, 2, 1.5, 79}, {12, 3.5, 0.5, 77}, {13, 0, 2, 76},
    {13, 2, 1, 74},     {13, 3, 1, 72},    {14, 0, 1, 74},   {14, 1, 1, 72},     {14, 2, 1, 70},
    {14, 3, 1, 69},     {15, 0, 2, 67},    {15, 2, 1, 64},
};

// The bass: a round, soft pluck.
std::vector<float> BassNote(double hz, double amp, double seconds) {
    const std::size_t n = At(seconds);
    const std::size_t release = At(0.25);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / Signal::kRate;
        double env = std::min(t / 0.02, 1.0) * std::exp(-t / 0.7);
        if (i + release >= n) {
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(n - 1 - i) / release);
        }
        const double x = kTwoPi * hz * t;
        out[i] =
            static_cast<float>(amp * env * (std::sin(x) + 0.2 * std::sin(2 * x) + 0.05 * std::sin(3 * x)));
    }
    return out;
}

}  // namespace

Signal Music::Main() {
    const std::size_t loop = At(kSeconds);
    // The piece is played twice in a row and the second time is kept: the tails of its last
    // bar's notes, of the echo and of the room then ring on into its own start, exactly as
    // they will when the loop repeats in the game. The third time is only begun, for the notes
    // of its first bar that are played a touch early and so start before the kept part ends.
    const std::size_t total = 2 * loop;
    Signal pads(2, total), plucks(2, total), melody(2, total), bass(1, total);

    const Pad pad(1.7);
    const Pluck string(0.35, 2.4);
    const Bell musicBox({{1.0, 1.0, 2.0}, {2.0, 0.16, 0.9}, {3.9, 0.05, 0.35}}, 0.004);

    for (int pass = 0; pass < 3; ++pass) {
        // Offsets are rounded within the pass and then moved by whole loops, so every pass puts
        // every note on exactly the same sample. Notes outside the render are not made at all.
        const long first = static_cast<long>(pass * loop);
        auto play = [&](Signal& bus, double seconds, double gainLeft, double gainRight, auto&& make) {
            const long at = first + std::lround(seconds * Signal::kRate);
            if (at >= 0 && at < static_cast<long>(total)) {
                bus.Mix(make(), static_cast<std::size_t>(at), gainLeft, gainRight);
            }
        };
        for (int bar = 0; bar < kBars; ++bar) {
            const Chord& chord = *kProgression[bar];
            const double barStart = bar * kBar;
            // Pads: each chord swells in and fades under the next one.
            for (int v = 0; v < 4; ++v) {
                const double pan = -0.45 + 0.3 * v;
                const auto seed = static_cast<std::uint64_t>(1000 + bar * 10 + v);
                play(pads, barStart, PanLeft(pan), PanRight(pan),
                     [&] { return pad.Note(MidiHz(chord.pad[v]), 0.085, 1.3, 1.7, 2.3, seed); });
            }
            // Bass on beats one and three.
            for (int half = 0; half < 2; ++half) {
                const double amp = half == 0 ? 0.24 : 0.18;
                play(bass, barStart + half * 2 * kBeat, 1.0, 1.0,
                     [&] { return BassNote(MidiHz(chord.bass), amp, 2 * kBeat); });
            }
            // Arpeggio: a touch of human timing and touch, the same on every pass.
            const auto& pattern = kArpPatterns[bar / 4];
            for (int e = 0; e < 8; ++e) {
                if (pattern[e] < 0) {
                    continue;
                }
                Random feel(static_cast<std::uint64_t>(5000 + bar * 8 + e));
                const double at = barStart + e * kBeat / 2 + feel.Bipolar() * 0.006;
                const double accent = e == 0 ? 1.0 : (e % 2 == 0 ? 0.8 : 0.65);
                const double amp = 0.3 * accent * feel.Range(0.85, 1.0);
                const double pan = (e % 2 == 0 ? -0.25 : 0.25) + feel.Bipolar() * 0.1;
                const auto seed = static_cast<std::uint64_t>(7000 + bar * 8 + e);
                play(plucks, at, PanLeft(pan), PanRight(pan),
                     [&] { return string.Note(MidiHz(chord.arp[pattern[e]]), amp, 2.6, seed); });
            }
        }
        int index = 0;
        for (const Note& note : kMelody) {
            Random feel(static_cast<std::uint64_t>(9000 + index++));
            const double at = note.bar * kBar + note.beat * kBeat + feel.Bipolar() * 0.008;
            const double seconds = std::min(note.beats * kBeat + 1.6, 3.2);
            const double amp = 0.3 * feel.Range(0.85, 1.0);
            play(melody, at, PanLeft(0.12), PanRight(0.12),
                 [&] { return musicBox.Note(MidiHz(note.pitch), amp, seconds); });
        }
    }

    // The pads breathe: their brightness rises and falls twice per loop.
    for (int c = 0; c < 2; ++c) {
        Svf soft;
        auto& ch = pads.Channel(c);
        for (std::size_t i = 0; i < total; ++i) {
            const double x = static_cast<double>(i % loop) / static_cast<double>(loop);
            soft.Set(1500.0 + 500.0 * std::sin(kTwoPi * 2.0 * x), 0.7);
            ch[i] = static_cast<float>(soft.Process(ch[i]).low);
        }
    }

    // The melody answers itself: a soft ping-pong echo three eighths later.
    {
        const std::size_t delay = At(1.5 * kBeat);
        std::vector<double> lineL(delay, 0.0), lineR(delay, 0.0);
        Biquad darkL = Biquad::LowPass(3000.0, 0.7), darkR = Biquad::LowPass(3000.0, 0.7);
        auto& l = melody.Channel(0);
        auto& r = melody.Channel(1);
        std::size_t pos = 0;
        for (std::size_t i = 0; i < total; ++i) {
            const double echoL = lineL[pos], echoR = lineR[pos];
            lineL[pos] = darkL.Process(0.5 * (l[i] + r[i]) + 0.32 * echoR);
            lineR[pos] = darkR.Process(0.32 * echoL);
            pos = pos + 1 == delay ? 0 : pos + 1;
            l[i] = static_cast<float>(l[i] + 0.3 * echoL);
            r[i] = static_cast<float>(r[i] + 0.3 * echoR);
        }
    }

    // Into one room.
    Signal mix(2, total);
    Reverb room(0.82, 0.45, 1.0);
    Biquad rumbleL = Biquad::HighPass(30.0, 0.7), rumbleR = Biquad::HighPass(30.0, 0.7);
    const auto& b = bass.Channel(0);
    for (std::size_t i = 0; i < total; ++i) {
        double out[2];
        double send[2];
        for (int c = 0; c < 2; ++c) {
            const double p = pads.Channel(c)[i], k = plucks.Channel(c)[i], m = melody.Channel(c)[i];
            out[c] = 0.9 * p + k + m + b[i];
            send[c] = 0.35 * p + 0.45 * k + 0.5 * m + 0.05 * b[i];
        }
        double wetL, wetR;
        room.Process(send[0], send[1], wetL, wetR);
        mix.Channel(0)[i] = static_cast<float>(rumbleL.Process(out[0] + 1.6 * wetL));
        mix.Channel(1)[i] = static_cast<float>(rumbleR.Process(out[1] + 1.6 * wetR));
    }

    Signal s(2, loop);
    for (int c = 0; c < 2; ++c) {
        std::copy(mix.Channel(c).begin() + static_cast<std::ptrdiff_t>(loop), mix.Channel(c).end(),
                  s.Channel(c).begin());
    }
    s.RemoveMean();
    s.NormalisePeak(-3.0);
    // Start just before the first downbeat, where the sound crosses zero.
    s.RotateLoopToQuietStart(loop - At(0.05), loop);
    return s;
}

}  // namespace synth
