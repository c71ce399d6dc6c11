#pragma once

#include <memory>

#include "engine/services/Haptics.h"

struct _SDL_Haptic;

namespace platform::services {

// Haptics through SDL's rumble on the first haptic device. Open() gives null when there is none (or it
// has no rumble), and the counting stand-in stays in use.
class SdlHaptics : public engine::services::Haptics {
public:
    static std::shared_ptr<SdlHaptics> Open();
    ~SdlHaptics() override;

    explicit SdlHaptics(_SDL_Haptic* device) : device_(device) {}
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

protected:
    void DoVibrate() override;
    void DoImpactMedium() override;

private:
    _SDL_Haptic* device_;
};

}  // namespace platform::services
