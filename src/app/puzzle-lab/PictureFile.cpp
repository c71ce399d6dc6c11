#include "PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

std::optional<puzzle::LevelMaker::Picture> PictureFile::Read(const std::filesystem::path& path,
                                                             std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    puzzle::LevelMaker::Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.lightness.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + 4 * x;
            const float alpha = p[3] / 255.0f;
            const float lum = (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
            picture.lightness[x + static_cast<std::size_t>(y) * rgba->w] = alpha * lum + (1.0f - alpha);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}
