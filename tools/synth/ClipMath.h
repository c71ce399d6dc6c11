#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>

#include "Signal.h"

// The small conversions every clip is written with.
namespace synth {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The frame a time in seconds falls on.
inline std::size_t At(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * Signal::kRate));
}

// The frequency of a MIDI note number (69 is A at 440 Hz).
inline double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Equal-power pan: -1 left, +1 right.
inline double PanLeft(double pan) {
    return std::cos((pan + 1.0) * std::numbers::pi / 4.0);
}
inline double PanRight(double pan) {
    return std::sin((pan + 1.0) * std::numbers::pi / 4.0);
}

}  // namespace synth
