/*
 * Draws the board's tiles, marks and clue numbers in code. A Canvas blends shapes, given as inside
 * tests, into an N by N picture and turns it into a sprite, which the tiles wrap. The public
 * functions draw a picture on first request and keep it in a static cache, so callers share the
 * same objects; the caches have no lock, so calls must not overlap on several threads. Clue
 * numbers go from TextSprite to a shared atlas when they fit there, drawn with the display font or
 * else with pixel digits. AssignTo hands the set to a Game and sets its tilemaps' drawing order.
 */
#include "puzzle/PuzzleArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "engine/ui/FontRasterizer.h"
#include "puzzle/Game.h"
#include "puzzle/NumberText.h"

namespace puzzle {

using engine::Color;

namespace {

constexpr int N = PuzzleArt::kTilePixels;

// Board colours.
constexpr Color kCell{0.985f, 0.972f, 0.945f, 1.0f};
constexpr Color kBlockLine{0.243f, 0.290f, 0.353f, 1.0f};
// Used both for the filled mark and as the normal tint of clue numbers, so a change shows in both.
constexpr Color kInk{0.184f, 0.227f, 0.290f, 1.0f};
constexpr Color kCross{0.753f, 0.314f, 0.302f, 1.0f};
constexpr Color kTick{0.227f, 0.616f, 0.365f, 1.0f};
// The cell colour at 60% opacity, so what lies beneath stays visible but faded.
constexpr Color kVeil{0.985f, 0.972f, 0.945f, 0.6f};
constexpr Color kWrongInk{0.85f, 0.18f, 0.15f, 1.0f};
constexpr Color kWrongFill{0.92f, 0.26f, 0.2f, 0.85f};
constexpr Color kCursor{0.98f, 0.55f, 0.12f, 1.0f};
// Numbers are drawn white and tinted by their renderer, so a line's numbers can turn red.
constexpr Color kGlyph{1.0f, 1.0f, 1.0f, 1.0f};

// A picture being drawn: straight-alpha colours, shapes blended over with 4x4 samples per pixel so
// their edges are smooth.
class Canvas {
public:
    Canvas() : px_(static_cast<std::size_t>(N) * N, Color::clear()) {}

    // Calls inside at 16 points per pixel, at offsets 0.125, 0.375, 0.625 and 0.875 each way, and
    // uses the share of hits as coverage: 8 hits blend the colour at half its alpha. Later calls
    // draw over earlier ones. The first call also sets the colour that transparent pixels carry,
    // so the order of calls matters even where shapes do not overlap.
    template <class Inside>
    void Fill(Inside inside, Color c) {
        if (!hasBleed_) {
            bleed_ = c;
            hasBleed_ = true;
        }
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f))
                            ++hits;
                if (hits)
                    Over(px_[static_cast<std::size_t>(x + y * N)], c, static_cast<float>(hits) / 16.0f);
            }
    }

    // The picture's pixels, bottom row first. Fully transparent pixels carry the first colour drawn
    // instead of black, so smoothing and the smaller mip levels do not darken the shapes' edges.
    std::vector<Color> Pixels() const {
        std::vector<Color> px = px_;
        for (Color& c : px)
            if (c.a <= 0.0f && hasBleed_)
                c = Color{bleed_.r, bleed_.g, bleed_.b, 0.0f};
        return px;
    }
    Color Edge() const { return hasBleed_ ? Color{bleed_.r, bleed_.g, bleed_.b, 0.0f} : Color::clear(); }

    std::shared_ptr<engine::Sprite> ToSprite(const std::string& name) const {
        std::vector<Color> px = Pixels();
        // With mip levels: the board is mostly seen zoomed out, a few screen pixels per cell.
        auto tex = std::make_shared<engine::Texture2D>(N, N, engine::TextureFormat::RGBA32, true);
        tex->SetPixels(px);
        tex->filterMode = engine::FilterMode::Bilinear;
        tex->name = name;
        tex->Apply();
        // Pixels per unit equal the picture's side, as in NumberAtlas::Draw, so both kinds of
        // sprite have the same scale.
        auto sp = engine::Sprite::Create(tex, static_cast<float>(N));
        sp->name = name;
        return sp;
    }

private:
    // Source-over blending for colours not multiplied by alpha. Dividing by outA keeps the hue at
    // soft edges: white at coverage 0.5 over a clear pixel gives alpha 0.5 and channels 0.5 / 0.5
    // = 1, not grey. The early return avoids dividing zero by zero.
    static void Over(Color& dst, Color src, float coverage) {
        float a = src.a * coverage;
        float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) {
            dst = Color::clear();
            return;
        }
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
        dst = Color{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
    }

    std::vector<Color> px_;
    Color bleed_ = Color::clear();
    bool hasBleed_ = false;
};

// Measures how far a point lies outside the box shrunk by r on each side, and accepts it up to
// distance r. With x0 = y0 = 6 and r = 8, the corner (6, 6) gives dx = dy = 8, and 128 > 64 leaves
// it out; halfway up the left side dy is 0, and 64 <= 64 keeps it in.
auto RoundedBox(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;
        float dx = std::max({x0 + r - x, 0.0f, x - (x1 - r)});
        float dy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
        return dx * dx + dy * dy <= r * r;
    };
}

// The upper edges are excluded, so boxes that share an edge never both claim a sample on it.
auto Box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

// A stroke of the given width with round ends through the points.
auto Stroke(std::vector<std::array<float, 2>> pts, float width) {
    return [pts = std::move(pts), half = width * 0.5f](float x, float y) {
        // Fewer than two points make no segment and draw nothing.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            float ax = pts[i][0], ay = pts[i][1], bx = pts[i + 1][0], by = pts[i + 1][1];
            float vx = bx - ax, vy = by - ay;
            float len2 = vx * vx + vy * vy;
            // Position of the nearest point along the segment, 0 at its start and 1 at its end.
            // The clamp is what rounds the ends; a segment of no length uses its start point and
            // becomes a dot.
            float t = len2 > 0.0f ? std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0f, 1.0f) : 0.0f;
            float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
            if (dx * dx + dy * dy <= half * half)
                return true;
        }
        return false;
    };
}

// Digits 0-9, five columns by seven rows, top row first.
constexpr std::array<std::array<const char*, 7>, 10> kDigits{{
    {"01110", "10001", "10011", "10101", "11001", "10001", "01110"},
    {"00100", "01100", "00100", "00100", "00100", "00100", "01110"},
    {"01110", "10001", "00001", "00010", "00100", "01000", "11111"},
    {"11111", "00010", "00100", "00010", "00001", "10001", "01110"},
    {"00010", "00110", "01010", "10010", "11111", "00010", "00010"},
    {"11111", "10000", "11110", "00001", "00001", "10001", "01110"},
    {"00110", "01000", "10000", "11110", "10001", "10001", "01110"},
    {"11111", "00001", "00010", "00100", "01000", "01000", "01000"},
    {"01110", "10001", "10001", "01110", "10001", "10001", "01110"},
    {"01110", "10001", "10001", "01111", "00001", "00010", "01100"},
}};

// Empty text gives a blank canvas. A character that is not a digit is skipped but still takes up
// its column space.
Canvas DrawDigits(const std::string& text) {
    Canvas c;
    const int n = static_cast<int>(text.size());
    if (n > 0) {
        // Each font pixel is s by s texture pixels; one font column of space between glyphs; a margin
        // of 8 pixels on either side keeps two-digit numbers clear of the cell's edge.
        const int s = std::max(1, std::min(4, (N - 16) / (6 * n - 1)));
        // Each glyph has five columns and a gap follows all but the last, hence 6n - 1: two digits
        // at s = 4 take 11 * 4 = 44 pixels. Rounding the origin down to whole pixels keeps the
        // glyph squares on pixel borders, so their edges stay sharp.
        const float width = static_cast<float>(s * (6 * n - 1));
        const float left = std::floor((static_cast<float>(N) - width) * 0.5f);
        const float bottom = std::floor((static_cast<float>(N) - static_cast<float>(7 * s)) * 0.5f);
        const float fs = static_cast<float>(s);
        for (int i = 0; i < n; ++i) {
            char ch = text[static_cast<std::size_t>(i)];
            if (ch < '0' || ch > '9')
                continue;
            const auto& glyph = kDigits[static_cast<std::size_t>(ch - '0')];
            const float gx = left + static_cast<float>(i * 6 * s);
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (glyph[static_cast<std::size_t>(row)][col] == '1') {
                        float x0 = gx + static_cast<float>(col) * fs;
                        // The font lists its top row first while the canvas counts y from the
                        // bottom, so row 0 goes to height 6.
                        float y0 = bottom + static_cast<float>(6 - row) * fs;
                        c.Fill(Box(x0, y0, x0 + fs, y0 + fs), kGlyph);
                    }
        }
    }
    return c;
}

// The number in the interface's rounded display face, bold, white on clear, centred in one cell
// picture of N by N pixels with a margin; empty when no font is there to draw it (then the pixel
// digits serve).
std::vector<Color> FontDigits(const std::string& text) {
    engine::FontRasterizer* fonts = engine::FontRasterizer::Current();
    if (!fonts)
        return {};
    // Shrinks in steps of 2 until the text leaves 8 pixels of width free, but not below 20. Text
    // still too wide there is caught by the check on the drawn pixels further down.
    int size = 66;
    while (size > 20 && fonts->MeasureFaceWidth("display", text, size, true) > static_cast<float>(N - 8))
        size -= 2;
    std::shared_ptr<engine::Texture2D> glyphs = fonts->RenderFace("display", text, size, true);
    if (!glyphs || glyphs->width() <= 0 || glyphs->height() <= 0)
        return {};
    const std::vector<engine::Color32>& src = glyphs->pixels32();
    const int gw = glyphs->width(), gh = glyphs->height();
    // Starts as an inverted rectangle, so maxX stays -1 when no pixel has any alpha.
    int minX = gw, maxX = -1, minY = gh, maxY = -1;
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x)
            if (src[static_cast<std::size_t>(x + y * gw)].a > 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0 || maxX - minX >= N || maxY - minY >= N)
        return {};
    std::vector<Color> px(static_cast<std::size_t>(N) * N, Color{1.0f, 1.0f, 1.0f, 0.0f});
    // Centres the visible pixels, not the rendered texture with its own blank border. Ink in
    // columns 3 to 22 is 20 wide, so column 3 moves to (N - 20) / 2.
    const int ox = (N - (maxX - minX + 1)) / 2 - minX;
    const int oy = (N - (maxY - minY + 1)) / 2 - minY;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            // Only alpha is taken from the font picture; the colour stays white so that the
            // renderer's tint decides it.
            const float a = static_cast<float>(src[static_cast<std::size_t>(x + y * gw)].a) / 255.0f;
            px[static_cast<std::size_t>(x + ox + (y + oy) * N)] = Color{1.0f, 1.0f, 1.0f, a};
        }
    return px;
}

// The clue numbers 0 to 99 share one texture, a grid of slots each holding one number's picture with
// a transparent margin (so the smaller mip levels do not mix neighbours): a board of many numbers is
// then one draw, not one per number.
class NumberAtlas {
public:
    // The picture plus 8 transparent pixels on each side; the + 8 in Draw must match.
    static constexpr int kSlot = N + 16;
    static constexpr int kColumns = 10;

    // A leading zero is refused because \"07\" and \"7\" would both land in slot 7. The limits to
    // digits and to two characters keep the number inside the 100 slots.
    static bool Holds(const std::string& text) {
        return !text.empty() && text.size() <= 2 &&
               std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
               (text.size() == 1 || text[0] != '0');
    }

    std::shared_ptr<engine::Sprite> Draw(const std::string& text) {
        if (!tex_) {
            tex_ = std::make_shared<engine::Texture2D>(kSlot * kColumns, kSlot * kColumns,
                                                       engine::TextureFormat::RGBA32, true);
            tex_->filterMode = engine::FilterMode::Bilinear;
            tex_->name = "clue_numbers";
            tex_->SetPixels(std::vector<Color>(static_cast<std::size_t>(kSlot * kColumns) * kSlot * kColumns,
                                               Color{1.0f, 1.0f, 1.0f, 0.0f}));
        }
        // Tens choose the row and units the column: \"37\" starts at x = 7 * kSlot + 8, y = 3 *
        // kSlot + 8.
        const int n = std::stoi(text);
        const int x0 = (n % kColumns) * kSlot + 8, y0 = (n / kColumns) * kSlot + 8;
        std::vector<Color> px = FontDigits(text);
        if (px.empty())
            px = DrawDigits(text).Pixels();
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                tex_->SetPixel(x0 + x, y0 + y, px[static_cast<std::size_t>(x + y * N)]);
        tex_->Apply();
        // The rectangle leaves the slot's margin out, so the sprite is exactly one cell picture.
        auto sp = engine::Sprite::Create(
            tex_,
            {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(N), static_cast<float>(N)},
            {0.5f, 0.5f}, static_cast<float>(N));
        sp->name = "num_" + text;
        return sp;
    }

private:
    std::shared_ptr<engine::Texture2D> tex_;
};

// The atlas lives as long as the program and is shared by all numbers it can hold. Other text,
// such as \"100\", gets a texture of its own and is drawn with the pixel digits.
std::shared_ptr<engine::Sprite> DrawText(const std::string& text) {
    static NumberAtlas atlas;
    if (NumberAtlas::Holds(text))
        return atlas.Draw(text);
    return DrawDigits(text).ToSprite("num_" + text);
}

std::shared_ptr<engine::Tile> DrawFrame(bool left, bool right, bool top, bool bottom) {
    Canvas c;
    const float n = static_cast<float>(N);
    // Drawn first, so transparent pixels carry the cell colour and the block lines lie on top,
    // running to the very edge to meet those of the next cell.
    c.Fill(RoundedBox(2.0f, 2.0f, n - 2.0f, n - 2.0f, 9.0f), kCell);
    const float w = 2.5f;  // each side of a block line; two neighbouring cells make it twice as thick
    // A line covers its two outer pixel columns fully and the third by 8 of 16 samples, which
    // makes it half transparent there.
    if (left)
        c.Fill(Box(0.0f, 0.0f, w, n), kBlockLine);
    if (right)
        c.Fill(Box(n - w, 0.0f, n, n), kBlockLine);
    if (top)
        c.Fill(Box(0.0f, n - w, n, n), kBlockLine);
    if (bottom)
        c.Fill(Box(0.0f, 0.0f, n, w), kBlockLine);
    std::string name = std::string("frame_") + (left ? "L" : "") + (right ? "R" : "") + (top ? "T" : "") +
                       (bottom ? "B" : "");
    return engine::Tile::Create(c.ToSprite(name), Color::white(), name);
}

}  // namespace

// The four sides form a key from 0 to 15, one cache place for each combination: left and top give
// 1 + 4 = 5.
std::shared_ptr<engine::Tile> PuzzleArt::FrameTile(bool left, bool right, bool top, bool bottom) {
    static std::array<std::shared_ptr<engine::Tile>, 16> cache;
    const std::size_t key = (left ? 1u : 0u) | (right ? 2u : 0u) | (top ? 4u : 0u) | (bottom ? 8u : 0u);
    if (!cache[key])
        cache[key] = DrawFrame(left, right, top, bottom);
    return cache[key];
}

// Question is drawn as a cross. None, and any value not listed, gives a fully transparent tile
// rather than a null pointer.
std::shared_ptr<engine::Tile> PuzzleArt::MarkTile(TypeCheck mark) {
    static std::shared_ptr<engine::Tile> none, question, yes;
    const float n = static_cast<float>(N);
    switch (mark) {
        case TypeCheck::Yes:
            if (!yes) {
                Canvas c;
                c.Fill(RoundedBox(6.0f, 6.0f, n - 6.0f, n - 6.0f, 8.0f), kInk);
                yes = engine::Tile::Create(c.ToSprite("mark_yes"), Color::white(), "mark_yes");
            }
            return yes;
        case TypeCheck::Question:
            if (!question) {
                Canvas c;
                c.Fill(Stroke({{17.0f, 17.0f}, {n - 17.0f, n - 17.0f}}, 6.0f), kCross);
                c.Fill(Stroke({{17.0f, n - 17.0f}, {n - 17.0f, 17.0f}}, 6.0f), kCross);
                question = engine::Tile::Create(c.ToSprite("mark_question"), Color::white(), "mark_question");
            }
            return question;
        case TypeCheck::None:
        default:
            if (!none)
                none = engine::Tile::Create(Canvas().ToSprite("mark_none"), Color::white(), "mark_none");
            return none;
    }
}

std::shared_ptr<engine::Sprite> PuzzleArt::TextSprite(const std::string& text) {
    // Looking up a new text inserts a null entry, which is then filled through the reference.
    // Entries are not removed, so each different text is drawn once.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    auto& sp = cache[text];
    if (!sp)
        sp = DrawText(text);
    return sp;
}

engine::Color PuzzleArt::NumberInk(bool wrong) {
    return wrong ? kWrongInk : kInk;
}

std::shared_ptr<engine::Tile> PuzzleArt::WrongTile() {
    static std::shared_ptr<engine::Tile> tile;
    if (!tile) {
        const float n = static_cast<float>(N);
        Canvas c;
        // The same box as the Yes mark, at 85% opacity, with a white cross over it.
        c.Fill(RoundedBox(6.0f, 6.0f, n - 6.0f, n - 6.0f, 8.0f), kWrongFill);
        c.Fill(Stroke({{22.0f, 22.0f}, {n - 22.0f, n - 22.0f}}, 5.0f), Color::white());
        c.Fill(Stroke({{22.0f, n - 22.0f}, {n - 22.0f, 22.0f}}, 5.0f), Color::white());
        tile = engine::Tile::Create(c.ToSprite("mark_wrong"), Color::white(), "mark_wrong");
    }
    return tile;
}

std::shared_ptr<engine::Sprite> PuzzleArt::CursorSprite() {
    static std::shared_ptr<engine::Sprite> sp;
    if (!sp) {
        const float n = static_cast<float>(N);
        auto outer = RoundedBox(1.0f, 1.0f, n - 1.0f, n - 1.0f, 10.0f);
        auto inner = RoundedBox(7.0f, 7.0f, n - 7.0f, n - 7.0f, 6.0f);
        Canvas c;
        // Inside the outer box but not the inner one leaves a frame 6 pixels wide along the sides
        // and a transparent middle.
        c.Fill([&](float x, float y) { return outer(x, y) && !inner(x, y); }, kCursor);
        sp = c.ToSprite("cursor");
    }
    return sp;
}

std::shared_ptr<engine::Sprite> PuzzleArt::CheckSprite() {
    static std::shared_ptr<engine::Sprite> sp;
    if (!sp) {
        Canvas c;
        const float n = static_cast<float>(N);
        c.Fill(RoundedBox(2.0f, 2.0f, n - 2.0f, n - 2.0f, 9.0f), kVeil);
        // A short stroke down and a longer one up, near the bottom of the picture. These are fixed
        // pixel positions, so unlike the shapes measured from n they do not follow a change of
        // kTilePixels.
        c.Fill(Stroke({{38.0f, 17.0f}, {45.0f, 10.0f}, {57.0f, 24.0f}}, 5.0f), kTick);
        sp = c.ToSprite("clue_ok");
    }
    return sp;
}

// Builds a parent with a hidden tick and a number, both centred at (0.5, 0.5). The tick starts
// inactive and has to be switched on to show.
std::shared_ptr<engine::GameObject> PuzzleArt::MakeClueNumberTemplate() {
    auto root = engine::GameObject::CreateTemplate("back_num");

    auto ok = std::make_unique<engine::GameObject>("ImgOK");
    ok->transform()->localPosition = {0.5f, 0.5f, -0.02f};
    auto* okRenderer = ok->AddComponent<engine::SpriteRenderer>();
    okRenderer->sprite = CheckSprite();
    okRenderer->sortingOrder = kCheckOrder;
    ok->SetActive(false);
    root->AdoptChild(std::move(ok));

    auto num = std::make_unique<engine::GameObject>("num");
    num->transform()->localPosition = {0.5f, 0.5f, -0.01f};
    auto* numRenderer = num->AddComponent<engine::SpriteRenderer>();
    numRenderer->sortingOrder = kNumberOrder;
    // Set directly, because NumberText starts as not wrong and set_wrong(false) would return
    // without touching the colour.
    numRenderer->color = kInk;
    // The renderer has to be added before this call: set_text looks it up on the object and would
    // otherwise store the text without a picture.
    num->AddComponent<NumberText>()->set_text("0");
    root->AdoptChild(std::move(num));
    return root;
}

void PuzzleArt::AssignTo(Game& g) {
    // Columns: left, neither, right, both; rows: top only, neither, bottom only, both.
    g.tile_back_TL = FrameTile(true, false, true, false);
    g.tile_back_CL = FrameTile(true, false, false, false);
    g.tile_back_BL = FrameTile(true, false, false, true);
    g.tile_back_ONE_TB_L = FrameTile(true, false, true, true);
    g.tile_back_TC = FrameTile(false, false, true, false);
    g.tile_back_CC = FrameTile(false, false, false, false);
    g.tile_back_BC = FrameTile(false, false, false, true);
    g.tile_back_ONE_TB_C = FrameTile(false, false, true, true);
    g.tile_back_TR = FrameTile(false, true, true, false);
    g.tile_back_CR = FrameTile(false, true, false, false);
    g.tile_back_BR = FrameTile(false, true, false, true);
    g.tile_back_ONE_TB_R = FrameTile(false, true, true, true);
    g.tile_back_ONE_LR_T = FrameTile(true, true, true, false);
    g.tile_back_ONE_LR_C = FrameTile(true, true, false, false);
    g.tile_back_ONE_LR_B = FrameTile(true, true, false, true);
    g.tile_back_ONE_CC = FrameTile(true, true, true, true);
    g.tile_none = MarkTile(TypeCheck::None);
    g.tile_question = MarkTile(TypeCheck::Question);
    g.tile_yes = MarkTile(TypeCheck::Yes);
    g.fpref_back_num = MakeClueNumberTemplate();
    // For the two clue tilemaps this value is replaced by kClueFrameOrder in the last loop, so
    // that loop must stay after this one. Tilemaps that are not set are skipped.
    for (engine::Tilemap* frame : {g.TilemapBack, g.TilemapBack_Cols, g.TilemapBack_Rows})
        if (frame)
            frame->sortingOrder = kFrameOrder;
    if (g.tilemap)
        g.tilemap->sortingOrder = kMarkOrder;
    g.tile_wrong = WrongTile();
    if (g.tilemapCheck)
        g.tilemapCheck->sortingOrder = kCheckFillOrder;
    // The clue areas sit over the grid when they are pinned to the view's edges.
    for (engine::Tilemap* clues : {g.TilemapBack_Cols, g.TilemapBack_Rows})
        if (clues)
            clues->sortingOrder = kClueFrameOrder;
}

}  // namespace puzzle
