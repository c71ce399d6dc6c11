/*
 * Answers from two stored times; each `now` must come from the same clock.
 */
#include "platform/services/InterstitialPacing.h"

namespace platform::services {

void InterstitialPacing::StartRun(bool firstRun, double now) {
    quietUntil_ = firstRun ? now + static_cast<double>(settings_.firstRunQuietSeconds) : now;
}

bool InterstitialPacing::Allows(double now) const {
    if (now < quietUntil_)
        return false;
    // With secondsBetween 180 and a show at 100, 279 is refused and 280 allowed.
    return !shownYet_ || now - lastShown_ >= static_cast<double>(settings_.secondsBetween);
}

void InterstitialPacing::Shown(double now) {
    shownYet_ = true;
    lastShown_ = now;
}

}  // namespace platform::services
