/*
 * Sums the input to mono and sends it through two parallel banks of combs, one per side, then
 * through a chain of smoothing delays on each side. The sides differ only in their delay lengths,
 * which turns one mono input into two different tails. Buffers keep their contents between calls,
 * so samples must be fed in order and a tail carries on after the input stops.
 */
#include "Reverb.h"

namespace synth {

namespace {
constexpr std::array<std::size_t, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassLengths{556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr double kInputGain = 0.015;
}  // namespace

double Reverb::Comb::Process(double x, double feedback, double damp) {
    const double out = buffer[pos];
    // A one-pole low pass inside the feedback path, so high frequencies die away faster than low
    // ones with each trip.
    store = out * (1.0 - damp) + store * damp;
    buffer[pos] = x + store * feedback;
    pos = pos + 1 == buffer.size() ? 0 : pos + 1;
    return out;
}

double Reverb::Allpass::Process(double x) {
    const double delayed = buffer[pos];
    buffer[pos] = x + delayed * 0.5;
    pos = pos + 1 == buffer.size() ? 0 : pos + 1;
    return delayed - x;
}

// Room size 0 to 1 maps to a feedback of 0.7 to 0.98, which stays below 1 so the tail decays.
// Width 1 gives wet gains of 1 and 0, keeping the sides apart; width 0 gives 0.5 and 0.5, making
// both outputs equal.
Reverb::Reverb(double roomSize, double damping, double width)
    : feedback_(roomSize * 0.28 + 0.7), damp_(damping * 0.4), wet1_(width / 2 + 0.5), wet2_((1 - width) / 2) {
    for (std::size_t i = 0; i < kCombLengths.size(); ++i) {
        combsLeft_[i].buffer.assign(kCombLengths[i], 0.0);
        combsRight_[i].buffer.assign(kCombLengths[i] + kStereoSpread, 0.0);
    }
    for (std::size_t i = 0; i < kAllpassLengths.size(); ++i) {
        allpassLeft_[i].buffer.assign(kAllpassLengths[i], 0.0);
        allpassRight_[i].buffer.assign(kAllpassLengths[i] + kStereoSpread, 0.0);
    }
}

void Reverb::Process(double inLeft, double inRight, double& outLeft, double& outRight) {
    const double in = (inLeft + inRight) * kInputGain;
    double l = 0.0, r = 0.0;
    for (std::size_t i = 0; i < combsLeft_.size(); ++i) {
        l += combsLeft_[i].Process(in, feedback_, damp_);
        r += combsRight_[i].Process(in, feedback_, damp_);
    }
    for (std::size_t i = 0; i < allpassLeft_.size(); ++i) {
        l = allpassLeft_[i].Process(l);
        r = allpassRight_[i].Process(r);
    }
    outLeft = l * wet1_ + r * wet2_;
    outRight = r * wet1_ + l * wet2_;
}

}  // namespace synth
