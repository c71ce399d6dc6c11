/*
 * Checks each request against the global switch, then counts and logs it before the current
 * instance's hook runs; the switch outlives an Install, while the counts belong to the instance.
 */
#include "engine/services/Haptics.h"

#include "engine/Debug.h"

namespace engine::services {

void Haptics::Vibrate() {
    // The early return comes before Current, so a switched-off request is neither counted nor
    // logged.
    if (!enabled_)
        return;
    Haptics& h = Current();
    ++h.vibrations_;
    Debug::LogDebug("haptics: vibrate");
    h.DoVibrate();
}

void Haptics::ImpactMedium() {
    if (!enabled_)
        return;
    Haptics& h = Current();
    ++h.impacts_;
    Debug::LogDebug("haptics: medium impact");
    h.DoImpactMedium();
}

void Haptics::SetEnabled(bool on) {
    enabled_ = on;
}

bool Haptics::enabled() {
    return enabled_;
}

void Haptics::Install(std::shared_ptr<Haptics> impl) {
    current_ = std::move(impl);
}

Haptics& Haptics::Current() {
    if (!current_)
        current_ = std::make_shared<Haptics>();
    return *current_;
}

}  // namespace engine::services
