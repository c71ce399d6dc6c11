#pragma once

#include <memory>

namespace engine::services {

// The haptics plugin: a plain vibration, a medium impact and one global on/off switch. While the
// switch is off, requests do nothing. The platform installs the device's implementation at start-up;
// until then (and in tests that install none) a counting stand-in is used.
class Haptics {
public:
    virtual ~Haptics() = default;

    // ---- what game code calls ----
    static void Vibrate();
    static void ImpactMedium();
    static void SetEnabled(bool on);
    static bool enabled();

    // ---- what the platform provides ----
    static void Install(std::shared_ptr<Haptics> impl);
    static Haptics& Current();

    // Counts of what reached the device (after the switch), for logs and tests.
    int vibrations() const { return vibrations_; }
    int impacts() const { return impacts_; }

protected:
    virtual void DoVibrate() {}
    virtual void DoImpactMedium() {}

private:
    int vibrations_ = 0;
    int impacts_ = 0;
    static inline bool enabled_ = true;
    static inline std::shared_ptr<Haptics> current_;
};

}  // namespace engine::services
