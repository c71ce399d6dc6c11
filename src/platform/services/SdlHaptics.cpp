/*
 * Holds SDL's first haptic device open and plays fixed rumble pulses on it. A live object owns
 * both the device and one reference to the haptic subsystem, and its destructor gives back both.
 */
#include "platform/services/SdlHaptics.h"

#include <SDL.h>

#include "engine/Debug.h"

namespace platform::services {

std::shared_ptr<SdlHaptics> SdlHaptics::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        engine::Debug::LogDebug(std::string("haptics: SDL haptics unavailable: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Haptic* device = SDL_NumHaptics() > 0 ? SDL_HapticOpen(0) : nullptr;
    if (device && SDL_HapticRumbleInit(device) == 0) {
        engine::Debug::Log(std::string("haptics: rumble on ") +
                           (SDL_HapticName(0) ? SDL_HapticName(0) : "device 0"));
        return std::make_shared<SdlHaptics>(device);
    }
    // No object exists on this path to clean up, so the device and the subsystem reference are
    // released here.
    if (device)
        SDL_HapticClose(device);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    engine::Debug::LogDebug("haptics: no rumble device; pulses are only counted");
    return nullptr;
}

SdlHaptics::~SdlHaptics() {
    SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::DoVibrate() {
    // Strength runs from 0 to 1, length is in milliseconds.
    SDL_HapticRumblePlay(device_, 0.8f, 400);
}

void SdlHaptics::DoImpactMedium() {
    SDL_HapticRumblePlay(device_, 0.5f, 40);
}

}  // namespace platform::services
