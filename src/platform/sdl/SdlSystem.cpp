/*
 * Stateless wrappers that turn SDL's C strings, status codes and counter ticks into C++ strings,
 * booleans and seconds.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>

namespace platform {

std::string SdlSystem::PrefPath(const std::string& organisation, const std::string& game) {
    char* p = SDL_GetPrefPath(organisation.c_str(), game.c_str());
    if (!p)
        return {};
    std::string path = p;
    SDL_free(p);
    return path;
}

bool SdlSystem::OpenUrl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

double SdlSystem::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlSystem::Wait(double seconds) {
    // Whole milliseconds only: 0.0167 waits 16, and below 0.001 becomes SDL_Delay(0). Negative
    // times never reach the unsigned cast.
    if (seconds > 0.0)
        SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace platform
