/*
 * Lays a string out into lines and emits one textured quad for each line that has a texture.
 * LayoutFor does the costly part (best fit, wrapping, measuring, fetching textures) and remembers
 * the inputs in a key, so repeated calls with the same inputs return at once. AppendDrawCommands
 * only reads those results, so it depends on an earlier layout. Sizes are held in pixels between
 * the two and turned back into canvas units when the quads are built.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Texture2D.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/TextLineCache.h"

namespace engine {

namespace {

// Byte length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    // A lead byte of 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4. The result is at least 1, so
    // loops stepping by it move forward even on malformed text.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // A sequence cut off at the end of the string still counts as one, as the step just carries i
    // past the end.
    for (size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i])))
        ++n;
    return n;
}

// Metrics from the installed rasterizer, or an estimate close to DejaVu Sans when there is none.
struct Font {
    // The face below is a view, so a Font must not outlive the string it was built from.
    FontRasterizer* r = FontRasterizer::Current();
    int px;
    bool bold;
    std::string_view face;

    FontRasterizer::Metrics metrics() const {
        if (r)
            return face.empty() ? r->GetMetrics(px, bold) : r->GetFaceMetrics(face, px, bold);
        float p = static_cast<float>(px);
        return {p * 0.93f, p * 0.24f, p * 1.17f};
    }
    float width(std::string_view s) const {
        if (s.empty())
            return 0.0f;
        if (r)
            return face.empty() ? r->MeasureWidth(s, px, bold) : r->MeasureFaceWidth(face, s, px, bold);
        // Counts characters and not bytes, so accented text is not overestimated. Ten regular
        // letters at 20 pixels come to 112.
        return static_cast<float>(CodePoints(s)) * static_cast<float>(px) * (bold ? 0.62f : 0.56f);
    }
};

std::string_view TrimRight(std::string_view s) {
    // Dropping '\r' lets text with Windows line ends wrap like any other.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Breaks `text` into lines no wider than `maxWidth` pixels (words first, letters for a word that does
// not fit on a line of its own).
std::vector<std::string> Wrap(const std::string& text, const Font& f, float maxWidth, bool wrap) {
    // The result has at least one line: empty text gives one empty line, and a newline at the end
    // adds another.
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para(text.data() + start, (nl == std::string::npos ? text.size() : nl) - start);
        para = TrimRight(para);
        // A paragraph that fits is kept as written, inner runs of spaces included; the word loop
        // below reduces such runs to one space.
        if (!wrap || f.width(para) <= maxWidth) {
            lines.emplace_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t j = para.find(' ', i);
                std::string_view word =
                    para.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
                i = j == std::string_view::npos ? para.size() : j + 1;
                if (word.empty())
                    continue;
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (f.width(candidate) <= maxWidth) {
                    line = std::move(candidate);
                    continue;
                }
                // The finished line goes out before the word is handled, so a long word starts on
                // a line of its own.
                if (!line.empty()) {
                    lines.push_back(line);
                    line.clear();
                }
                // The word alone: break it by letters where it is too wide.
                std::string piece;
                // A word that fits alone passes through unbroken. With room for four letters, "ab
                // abcdefghij" becomes "ab", "abcd", "efgh", "ij".
                for (size_t k = 0; k < word.size();) {
                    // Whole UTF-8 sequences are taken so no character is split, limited to the
                    // bytes left in the word.
                    size_t n = std::min(SequenceLength(static_cast<unsigned char>(word[k])), word.size() - k);
                    std::string next = piece + std::string(word.substr(k, n));
                    // A piece takes at least one character even if that is too wide, otherwise a
                    // very narrow box would produce empty lines.
                    if (!piece.empty() && f.width(next) > maxWidth) {
                        lines.push_back(piece);
                        piece = std::string(word.substr(k, n));
                    } else {
                        piece = std::move(next);
                    }
                    k += n;
                }
                // The tail stays open, so the next word may join it on the same line.
                line = std::move(piece);
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

float AnchorX(TextAnchor a) {
    // Anchors are numbered row by row, three to a row: value 5 is column 2 and row 1, giving 1
    // across and 0.5 down.
    int col = static_cast<int>(a) % 3;
    return col * 0.5f;
}

float AnchorY(TextAnchor a) {  // 0 top, 1 bottom
    int row = static_cast<int>(a) / 3;
    return row * 0.5f;
}

}  // namespace

Text::Key Text::MakeKey(float width, float height, float scale) const {
    // Holds every input the layout depends on; a new property that affects layout must be added
    // here or changing it will have no effect. Colour and shadow are left out because they are
    // applied when drawing.
    return Key{text,
               font,
               fontSize,
               resizeTextMinSize,
               resizeTextMaxSize,
               bold,
               resizeTextForBestFit,
               alignment,
               horizontalOverflow,
               verticalOverflow,
               lineSpacing,
               width,
               height,
               scale,
               FontRasterizer::generation()};
}

void Text::OnLayout() {
    LayoutFor(layout().rect.width, layout().rect.height, layout().canvasScale);
}

void Text::LayoutFor(float width, float height, float scale) {
    Key key = MakeKey(width, height, scale);
    // The flag is needed because the default key does not stand for a finished layout.
    if (haveKey_ && key == key_)
        return;
    key_ = key;
    haveKey_ = true;

    boxW_ = std::max(0.0f, width * scale);
    boxH_ = std::max(0.0f, height * scale);
    // A rectangle with no width (not laid out yet, or collapsed) does not break the text letter by letter.
    bool wrap = horizontalOverflow == HorizontalOverflow::Wrap && boxW_ >= 1.0f;
    float spacing = lineSpacing > 0.0f ? lineSpacing : 1.0f;

    auto fits = [&](int px, std::vector<std::string>& outLines) {
        Font f{FontRasterizer::Current(), px, bold, font};
        outLines = Wrap(text, f, boxW_, wrap);
        FontRasterizer::Metrics m = f.metrics();
        // The first line takes ascent plus descent and each further one a line step: 19 + 5 and
        // two steps of 24 make 72. The half pixel of slack below absorbs rounding.
        float h =
            m.ascent + m.descent + (static_cast<float>(outLines.size()) - 1.0f) * m.lineHeight * spacing;
        if (h > boxH_ + 0.5f)
            return false;
        // Lines can still be too wide when wrapping is off or a single letter exceeds the box.
        for (const std::string& l : outLines)
            if (f.width(l) > boxW_ + 0.5f)
                return false;
        return true;
    };
    // Canvas units to whole pixels, at least 1: size 28 at scale 1.5 is 42.
    auto toPx = [scale](int size) { return std::max(1, static_cast<int>(std::lround(size * scale))); };

    std::vector<std::string> lineTexts;
    int size = std::max(1, fontSize);
    if (resizeTextForBestFit) {
        // If the two limits are swapped, both ends fall on resizeTextMaxSize, so the range is
        // never empty.
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int hi = std::max(lo, resizeTextMaxSize);
        // The largest size in [lo, hi] that fits; lo when none does.
        size = lo;
        // Halving the range relies on larger text fitting no better than smaller. From 10 to 40 it
        // takes at most five tries, each of which wraps the whole text.
        int a = lo, b = hi;
        while (a <= b) {
            int mid = (a + b) / 2;
            std::vector<std::string> tmp;
            if (fits(toPx(mid), tmp)) {
                size = mid;
                a = mid + 1;
            } else {
                b = mid - 1;
            }
        }
    }
    chosenSize_ = size;
    pixelSize_ = toPx(size);
    Font f{FontRasterizer::Current(), pixelSize_, bold, font};
    // Wrapped again at the final size, because the last size tried need not be the chosen one.
    lineTexts = Wrap(text, f, boxW_, wrap);
    FontRasterizer::Metrics m = f.metrics();
    ascent_ = m.ascent;
    descent_ = m.descent;
    lineStep_ = m.lineHeight * spacing;

    if (verticalOverflow == VerticalOverflow::Truncate) {
        size_t keep = 0;
        // Keeps a line only if its bottom is inside the box. With lines of 24 pixels and a box of
        // 60, two stay; if the first does not fit, none do.
        while (keep < lineTexts.size() &&
               ascent_ + descent_ + static_cast<float>(keep) * lineStep_ <= boxH_ + 0.5f)
            ++keep;
        lineTexts.resize(keep);
    }

    lines_.clear();
    for (std::string& s : lineTexts) {
        Line l;
        // The width and texture are taken before the string is moved away.
        l.width = f.width(s);
        l.texture = TextLineCache::Get(font, s, pixelSize_, bold);
        l.text = std::move(s);
        lines_.push_back(std::move(l));
    }
}

float Text::preferredWidth() const {
    // fontSize serves directly as the pixel size, as at canvas scale 1, and best fit is not
    // considered.
    Font f{FontRasterizer::Current(), std::max(1, fontSize), bold, font};
    float w = 0.0f;
    for (const std::string& l : Wrap(text, f, 0.0f, false))
        w = std::max(w, f.width(l));
    return w;
}

bool Text::Raycast(Vector2 p) const {
    return Graphic::Raycast(p);
}

void Text::AppendDrawCommands(std::vector<UIDrawCommand>& out) const {
    if (lines_.empty() || layout().pass < 0)
        return;
    Color c = drawColor();
    if (c.a <= 0.0f)
        return;
    const Rect& r = layout().rect;
    float scale = layout().canvasScale > 0.0f ? layout().canvasScale : 1.0f;
    float total = ascent_ + descent_ + (static_cast<float>(lines_.size()) - 1.0f) * lineStep_;
    // Work in pixels from the rectangle's lower-left corner, then back to canvas units.
    float top = boxH_ - (boxH_ - total) * AnchorY(alignment);
    // Only when the drawn scale equals the layout scale does one texture pixel cover one screen
    // pixel.
    bool crisp = std::fabs(pixelScale() - scale) < 1e-3f;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        // A line without a texture draws nothing but keeps its place, since positions come from i.
        if (!line.texture)
            continue;
        float w = static_cast<float>(line.texture->width());
        float h = static_cast<float>(line.texture->height());
        float x = (boxW_ - line.width) * AnchorX(alignment);
        float lineTop = top - static_cast<float>(i) * lineStep_;
        // y grows upward, so the quad hangs down from lineTop by the texture's height.
        Rect local{r.x + x / scale, r.y + (lineTop - h) / scale, w / scale, h / scale};
        UIDrawCommand cmd = QuadFor(local);
        if (crisp && cmd.rotationDegrees == 0.0f) {
            // Whole pixels, so the glyphs are not resampled.
            cmd.rect = {std::round(cmd.rect.x), std::round(cmd.rect.y), w, h};
        }
        cmd.texture = line.texture;
        cmd.softness = 0.0f;
        cmd.cornerRadius = 0.01f;  // cut at the quad's edge, see Image
        if (shadowColor.a > 0.0f) {
            // Added before the text so it lies underneath. Its offset is rounded to whole pixels
            // to keep it as sharp as the glyphs.
            UIDrawCommand shadow = cmd;
            float ps = pixelScale();
            shadow.rect.x += std::round(shadowOffset.x * ps);
            shadow.rect.y += std::round(shadowOffset.y * ps);
            // Multiplied by the text's alpha so the shadow fades with the label: 0.5 and 0.5 give
            // 0.25.
            shadow.color = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
            out.push_back(std::move(shadow));
        }
        cmd.color = c;
        out.push_back(std::move(cmd));
    }
}

void Text::Report(nlohmann::json& entry) const {
    Graphic::Report(entry);
    entry["text"] = text;
    entry["fontSize"] = fontSize;
}

}  // namespace engine
