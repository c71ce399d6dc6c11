/*
 * Turns strings into white, alpha-shaped textures and measures them through SDL_ttf. Measuring,
 * metrics and drawing all get their font from FontFor, which opens a file at a given size on first
 * use and keeps it in one cache for the object's lifetime. A named face that is undefined or
 * cannot be opened ends up at the default font, so callers see null only when that one fails as
 * well. Create starts SDL_ttf and the destructor stops it.
 */
#include "platform/ttf/TtfFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/Texture2D.h"

namespace platform {

namespace {
// Zero and negative sizes become 1 and 900 becomes 512, which also bounds how many sizes of one
// file the cache can hold.
int Clamp(int px) {
    return std::clamp(px, 1, TtfFontRasterizer::kMaxPixelSize);
}
}  // namespace

std::shared_ptr<TtfFontRasterizer> TtfFontRasterizer::Create(std::string regularPath, std::string boldPath) {
    if (TTF_Init() != 0) {
        engine::Debug::LogError(std::string("fonts: SDL_ttf did not start: ") + TTF_GetError());
        return nullptr;
    }
    std::error_code ec;
    // The error_code overload reports a failed lookup as "not a file" instead of throwing.
    if (!std::filesystem::is_regular_file(boldPath, ec)) {
        engine::Debug::LogWarning("fonts: no bold font at " + boldPath + "; bold texts use the regular font");
        boldPath = regularPath;
    }
    std::shared_ptr<TtfFontRasterizer> r(new TtfFontRasterizer(std::move(regularPath), std::move(boldPath)));
    // Opening one size now proves that the regular file is usable, and the font stays cached. On
    // failure the destructor of r calls TTF_Quit, so the early return stays balanced with
    // TTF_Init.
    if (!r->FontFor(16, false)) {
        engine::Debug::LogError("fonts: cannot open " + r->regularPath_ + ": " + TTF_GetError());
        return nullptr;
    }
    return r;
}

bool TtfFontRasterizer::InstallDefault() {
    std::shared_ptr<TtfFontRasterizer> r = Create();
    if (!r) {
        engine::Debug::LogError("fonts: texts will not be drawn");
        return false;
    }
    engine::FontRasterizer::Install(std::move(r));
    return true;
}

TtfFontRasterizer::TtfFontRasterizer(std::string regular, std::string bold)
    : regularPath_(std::move(regular)), boldPath_(std::move(bold)) {}

TtfFontRasterizer::~TtfFontRasterizer() {
    // Fonts have to be closed before TTF_Quit; null entries are remembered failures.
    for (auto& [key, font] : fonts_)
        if (font)
            TTF_CloseFont(font);
    fonts_.clear();
    TTF_Quit();  // balanced with the TTF_Init of Create
}

TTF_Font* TtfFontRasterizer::FontFor(int pixelSize, bool bold) {
    pixelSize = Clamp(pixelSize);
    const std::string& path = bold ? boldPath_ : regularPath_;
    // The key holds the file, not the bold flag: when bold has fallen back to the regular path,
    // both styles at size 16 share one entry.
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (f)
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;  // a failure is remembered too, so it is not retried every frame
    return f;
}

TTF_Font* TtfFontRasterizer::FontFor(std::string_view face, int pixelSize, bool bold) {
    const FaceFiles* files = face.empty() ? nullptr : FindFace(face);
    if (!files) {
        // insert reports true only the first time a name is added, so a text drawn every frame
        // logs its unknown face once.
        if (!face.empty() && reported_.insert(std::string(face)).second)
            engine::Debug::LogWarning("fonts: no face \"" + std::string(face) +
                                      "\" defined; using DejaVu Sans");
        return FontFor(pixelSize, bold);
    }
    // A face without a bold file shows bold text in its regular one.
    const std::string& path = bold && !files->bold.empty() ? files->bold : files->regular;
    pixelSize = Clamp(pixelSize);
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    TTF_Font* f = nullptr;
    if (it != fonts_.end()) {
        f = it->second;
    } else {
        f = TTF_OpenFont(path.c_str(), pixelSize);
        if (f)
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        fonts_[key] = f;
    }
    if (f)
        return f;
    // Logged once per face, whichever size or style failed first.
    if (reported_.insert(std::string(face)).second)
        engine::Debug::LogError("fonts: cannot open " + path + " for the face \"" + std::string(face) +
                                "\"; using DejaVu Sans");
    return FontFor(pixelSize, bold);
}

engine::FontRasterizer::Metrics TtfFontRasterizer::GetMetrics(int pixelSize, bool bold) {
    // An empty face skips the lookup and selects the default font.
    return GetFaceMetrics({}, pixelSize, bold);
}

float TtfFontRasterizer::MeasureWidth(std::string_view text, int pixelSize, bool bold) {
    return MeasureFaceWidth({}, text, pixelSize, bold);
}

std::shared_ptr<engine::Texture2D> TtfFontRasterizer::Render(std::string_view text, int pixelSize,
                                                             bool bold) {
    return RenderFace({}, text, pixelSize, bold);
}

engine::FontRasterizer::Metrics TtfFontRasterizer::GetFaceMetrics(std::string_view face, int pixelSize,
                                                                  bool bold) {
    TTF_Font* f = FontFor(face, pixelSize, bold);
    if (!f) {
        // With no font at all, layout still gets plausible proportions: size 100 gives ascent 93,
        // descent 24 and line height 117.
        float p = static_cast<float>(Clamp(pixelSize));
        return {p * 0.93f, p * 0.24f, p * 1.17f};
    }
    // SDL_ttf gives the descent as a negative offset from the baseline; the sign is flipped to
    // match the positive value of the estimate above.
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

float TtfFontRasterizer::MeasureFaceWidth(std::string_view face, std::string_view text, int pixelSize,
                                          bool bold) {
    TTF_Font* f = FontFor(face, pixelSize, bold);
    if (!f || text.empty())
        return 0.0f;
    // A string_view need not end in a null character, which the C call requires.
    std::string s(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0)
        return 0.0f;
    return static_cast<float>(w);
}

std::shared_ptr<engine::Texture2D> TtfFontRasterizer::RenderFace(std::string_view face, std::string_view text,
                                                                 int pixelSize, bool bold) {
    TTF_Font* f = FontFor(face, pixelSize, bold);
    if (!f || text.empty())
        return nullptr;
    std::string s(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        engine::Debug::LogWarning(std::string("fonts: cannot draw a text: ") + TTF_GetError());
        return nullptr;
    }
    // On a little-endian machine this format lies in memory as R, G, B, A, so the loop below finds
    // alpha at byte 3 of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return nullptr;
    auto tex = std::make_shared<engine::Texture2D>(rgba->w, rgba->h, engine::TextureFormat::RGBA32);
    std::vector<engine::Color32> px(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* base = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL rows run top-down; the texture's row 0 is the bottom.
        const unsigned char* row = base + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
        // The source row is found by pitch, as SDL may pad its rows, while the target is tightly
        // packed. In a 50 by 20 image, row 0 goes to row 19, starting at index 950.
        size_t dst = static_cast<size_t>(rgba->h - 1 - y) * static_cast<size_t>(rgba->w);
        for (int x = 0; x < rgba->w; ++x)
            px[dst + static_cast<size_t>(x)] = {255, 255, 255, row[x * 4 + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->SetPixels32(px);
    tex->filterMode = engine::FilterMode::Bilinear;
    tex->name = "text:" + s;
    tex->Apply();
    return tex;
}

}  // namespace platform
