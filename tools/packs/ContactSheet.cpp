/*
 * Builds one picture from many puzzle levels and writes it as a PNG. Each pack listed in
 * packs.json is read into one list of textures and labels, from which an even sample is taken. The
 * sample is painted cell by cell into a plain pixel buffer addressed from the top left, names
 * included. Only at the end is the buffer turned over into a texture, encoded and written.
 */
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Texture2D.h"
#include "puzzle/LevelList.h"

namespace packs {

namespace {

constexpr int kColumns = 8;
constexpr int kCell = 150;  // the square each level is drawn in
constexpr int kLabel = 30;  // the name's strip under it
constexpr int kGap = 14;

struct Shown {
    std::shared_ptr<engine::Texture2D> level;
    std::string label;
};

}  // namespace

bool ContactSheet::Draw(const std::filesystem::path& packs, int count, const std::string& labelFont,
                        const std::filesystem::path& out, std::string& error) {
    std::ifstream in(packs / "packs.json");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value. A missing file reads as empty
    // text and ends the same way.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.contains("packs")) {
        error = "no packs.json in " + packs.string();
        return false;
    }
    std::vector<Shown> all;
    for (const auto& pack : doc["packs"]) {
        const std::filesystem::path dir = packs / pack.value("folder", "");
        const auto entries = puzzle::LevelList::Read(dir, error);
        // One unreadable pack ends the whole sheet, whereas a level whose picture fails to load is
        // just left out of it.
        if (!entries)
            return false;
        for (const auto& e : *entries)
            if (auto tex = engine::Texture2D::LoadPNGFile(dir / e.file))
                all.push_back({std::move(tex), e.name + " " + std::to_string(e.difficulty)});
    }
    if (all.empty() || count < 1) {
        error = "no levels to show";
        return false;
    }
    // Capping count at the number of levels keeps the sampled indices below distinct.
    count = std::min<int>(count, static_cast<int>(all.size()));
    // Rounds up so a part-filled row still gets its space: 20 levels give (20 + 7) / 8 = 3 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    const int w = kGap + kColumns * (kCell + kGap), h = kGap + rows * (kCell + kLabel + kGap);
    engine::Texture2D sheet(w, h);
    std::vector<engine::Color32> px(static_cast<std::size_t>(w) * h, engine::Color32{236, 226, 210, 255});

    TTF_Init();
    TTF_Font* font = TTF_OpenFont(labelFont.c_str(), 18);
    for (int i = 0; i < count; ++i) {
        // Spreads the picks over the whole list: with 100 levels and a count of 40, i = 1 takes
        // level 2 and i = 39 takes level 97.
        const Shown& s =
            all[static_cast<std::size_t>(static_cast<long>(i) * static_cast<long>(all.size()) / count)];
        const int ox = kGap + (i % kColumns) * (kCell + kGap),
                  oy = kGap + (i / kColumns) * (kCell + kLabel + kGap);
        const int lw = s.level->width(), lh = s.level->height();
        // Whole pixels per level cell keep the squares even. A 20x15 level gets 150 / 20 = 7, so
        // it covers 140x105 and starts 5 right and 22 down.
        const int cell = kCell / std::max(lw, lh);
        const int left = ox + (kCell - cell * lw) / 2, top = oy + (kCell - cell * lh) / 2;
        for (int y = oy; y < oy + kCell; ++y)
            for (int x = ox; x < ox + kCell; ++x)
                px[static_cast<std::size_t>(x + y * w)] = {255, 255, 255, 255};
        for (int cy = 0; cy < lh; ++cy)
            for (int cx = 0; cx < lw; ++cx) {
                // Level rows count from the bottom; the sheet is drawn from the top.
                const bool filled = s.level->GetPixel32(cx, lh - 1 - cy).r == 0;
                for (int y = 0; y < cell; ++y)
                    for (int x = 0; x < cell; ++x)
                        px[static_cast<std::size_t>(left + cx * cell + x + (top + cy * cell + y) * w)] =
                            filled ? engine::Color32{40, 30, 24, 255} : engine::Color32{255, 255, 255, 255};
            }
        // Without a font the sheet is still made, just with no names.
        if (!font)
            continue;
        if (SDL_Surface* label = TTF_RenderUTF8_Blended(font, s.label.c_str(), SDL_Color{60, 40, 30, 255})) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(label, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(label);
            if (rgba) {
                // A name wider than the square starts at its left edge and is cut at kCell, so it
                // can't run into the next column.
                const int lx = ox + std::max(0, (kCell - rgba->w) / 2), ly = oy + kCell + 4;
                for (int y = 0; y < rgba->h && ly + y < h; ++y)
                    for (int x = 0; x < rgba->w && x < kCell; ++x) {
                        // RGBA32 fixes the byte order as r, g, b, a on any machine; rows are
                        // stepped by pitch because they may be padded.
                        const auto* p =
                            static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                        engine::Color32& d = px[static_cast<std::size_t>(lx + x + (ly + y) * w)];
                        const int a = p[3];
                        d = {static_cast<std::uint8_t>((p[0] * a + d.r * (255 - a)) / 255),
                             static_cast<std::uint8_t>((p[1] * a + d.g * (255 - a)) / 255),
                             static_cast<std::uint8_t>((p[2] * a + d.b * (255 - a)) / 255), 255};
                    }
                SDL_FreeSurface(rgba);
            }
        }
    }
    if (font)
        TTF_CloseFont(font);
    // The font has to be closed before the library shuts down.
    TTF_Quit();
    // Texture rows count from the bottom.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sheet.SetPixel32(x, h - 1 - y, px[static_cast<std::size_t>(x + y * w)]);
    return engine::AtomicFile::Write(out.string(), sheet.EncodeToPNG(), &error);
}

}  // namespace packs
