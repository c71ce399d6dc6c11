/*
 * Measures a laid-out screen and reports what does not fit as lines of text. Problems makes one
 * pass: it updates the layout, checks the active elements one by one while gathering the controls,
 * then compares the controls in pairs. ProblemsInEveryState repeats that pass with hidden elements
 * shown in turn, and ProblemsAtEverySize repeats either one at several window sizes. Both change
 * shared state as they go, the active flags and the screen size, and set it back before returning.
 */
#include "support/LayoutCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace test_support {

namespace {

using engine::GameObject;
using engine::Rect;

constexpr float kSlack = 0.5f;  // pixels of rounding allowed
constexpr float kTouchTarget = 48.0f;

std::string Describe(const Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "[" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) + ", " + n(r.height) + "]";
}

// Climbs from `go` and puts each name in front, stopping below `root`: a Label in a Panel under
// `root` gives "Panel/Label".
std::string PathUnder(const GameObject* root, const GameObject* go) {
    std::string path;
    for (const GameObject* g = go; g && g != root; g = g->parent())
        path = path.empty() ? g->name() : g->name() + "/" + path;
    return path;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    // Starts at the parent, so an object is not its own ancestor.
    for (const GameObject* g = b ? b->parent() : nullptr; g; g = g->parent())
        if (g == a)
            return true;
    return false;
}

bool Clipped(const GameObject* go, const GameObject* root) {
    // Looks strictly between the two objects: a mask on `go` itself or on `root` does not excuse
    // `go` from the off-screen check.
    for (const GameObject* g = go->parent(); g && g != root; g = g->parent())
        if (g->GetComponent<engine::RectMask2D>())
            return true;
    return false;
}

std::string WithoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r')
            out += c;
    return out;
}

void Collect(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (const auto& child : go->children())
        Collect(child.get(), out);
}

// Canvas scale at 540 x 960 for this canvas, so touch targets grow with the canvas.
float ScaleAtPhoneSize(const engine::Canvas& c) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const float dpi = engine::Screen::dpi();
    // The screen size is global, so it is switched for this one reading and put back at once.
    engine::Screen::Set(540, 960, dpi);
    const float s = c.scaleFactor();
    engine::Screen::Set(w, h, dpi);
    return s;
}

}  // namespace

std::vector<std::string> LayoutCheck::Problems(GameObject* root) {
    std::vector<std::string> problems;
    if (!root)
        return {"no screen to check"};
    // The rectangles and text lines read below are results of layout. The callers that show
    // elements or resize the screen rely on this update being made here.
    engine::Canvas::ForceUpdateCanvases();
    engine::Canvas* canvas = root->GetComponentInParent<engine::Canvas>();
    if (!canvas)
        canvas = root->GetComponentInChildren<engine::Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !root->activeInHierarchy())
        return problems;  // nothing of it is shown
    // If the scale is 1 at 540 x 960 and 2 at the present size, `grow` is 2 and a control needs 96
    // px. The lower bound keeps a zero scale from dividing.
    const float grow = canvas->scaleFactor() / std::max(1e-6f, ScaleAtPhoneSize(*canvas));
    const Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height())};

    std::vector<GameObject*> all;
    Collect(root, all);
    std::vector<std::pair<GameObject*, Rect>> controls;
    for (GameObject* go : all) {
        if (go == root || !go->activeInHierarchy() || !go->GetComponent<engine::RectTransform>())
            continue;
        const std::string path = PathUnder(root, go);
        const Rect r = engine::RectTransform::WindowRect(go);
        // On a 540 px wide screen a right edge at 540.5 still passes and one at 541 is reported.
        if (!Clipped(go, root) && (r.x < screen.x - kSlack || r.y < screen.y - kSlack ||
                                   r.xMax() > screen.xMax() + kSlack || r.yMax() > screen.yMax() + kSlack))
            problems.push_back(path + ": off screen at " + Describe(r));

        if (auto* s = go->GetComponent<engine::Selectable>(); s && s->enabled()) {
            controls.emplace_back(go, r);
            // The slack is taken off the limit: with `grow` at 1 a side of 47.5 px is enough.
            const float need = kTouchTarget * grow - kSlack;
            if (r.width < need || r.height < need)
                problems.push_back(path + ": a touch target of " + Describe(r) + " is under " +
                                   std::to_string(static_cast<int>(std::lround(kTouchTarget * grow))) +
                                   " px");
        }

        auto* t = go->GetComponent<engine::Text>();
        // This skips the rest of the loop body, so checks meant for elements without text belong
        // above it.
        if (!t || !t->enabled() || t->text.empty())
            continue;
        engine::FontRasterizer* font = engine::FontRasterizer::Current();
        engine::FontRasterizer::Metrics m{};
        if (font)
            m = t->font.empty() ? font->GetMetrics(t->pixelSize(), t->bold)
                                : font->GetFaceMetrics(t->font, t->pixelSize(), t->bold);
        const auto& lines = t->lines();
        const float spacing = t->lineSpacing > 0.0f ? t->lineSpacing : 1.0f;
        // Line height counts only from one line to the next: three lines with ascent 16, descent
        // 4, line height 24 and spacing 1 need 16 + 4 + 2 * 24 = 68 px.
        const float height =
            lines.empty()
                ? 0.0f
                : m.ascent + m.descent + static_cast<float>(lines.size() - 1) * m.lineHeight * spacing;
        float widest = 0.0f;
        std::string shown;
        for (const auto& l : lines) {
            widest = std::max(widest, l.width);
            shown += l.text;
        }
        const std::string what =
            "\"" + t->text.substr(0, 40) + "\" at " + std::to_string(t->pixelSize()) + " px";
        if (widest > r.width + kSlack || height > r.height + kSlack)
            problems.push_back(path + ": the text " + what + " needs " +
                               std::to_string(static_cast<int>(std::ceil(widest))) + " x " +
                               std::to_string(static_cast<int>(std::ceil(height))) + " px, its box is " +
                               Describe(r));
        // Lines are joined without a separator, so white space is left out on both sides: "one
        // two" broken after "one" compares equal as "onetwo", while a dropped line shows up as
        // missing letters.
        if (WithoutSpaces(shown) != WithoutSpaces(t->text))
            problems.push_back(path + ": the text " + what + " loses lines in its box " + Describe(r));
    }

    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            auto [a, ra] = controls[i];
            auto [b, rb] = controls[j];
            if (IsAncestor(a, b) || IsAncestor(b, a))
                continue;
            // The width of the common part, negative when the two lie apart: 0 to 100 and 90 to
            // 190 give 100 - 90 = 10. Both width and height must exceed the slack, so controls
            // that merely touch pass.
            const float w = std::min(ra.xMax(), rb.xMax()) - std::max(ra.x, rb.x);
            const float h = std::min(ra.yMax(), rb.yMax()) - std::max(ra.y, rb.y);
            if (w > kSlack && h > kSlack)
                problems.push_back(PathUnder(root, a) + " " + Describe(ra) + " overlaps " +
                                   PathUnder(root, b) + " " + Describe(rb));
        }
    return problems;
}

std::vector<std::string> LayoutCheck::ProblemsInEveryState(GameObject* root) {
    const std::vector<std::string> base = Problems(root);
    std::vector<std::string> problems = base;
    std::vector<GameObject*> all;
    Collect(root, all);
    for (GameObject* go : all) {
        // Takes only elements hidden by their own flag under an active parent. Something hidden
        // inside a hidden panel is therefore not tried, not even while that panel is shown.
        if (go == root || go->activeSelf() || !go->parent() || !go->parent()->activeInHierarchy())
            continue;
        go->SetActive(true);
        // Lines are compared whole, so a problem already in `base` is reported again if showing
        // the element changes its rectangle or wording.
        for (const std::string& p : Problems(root))
            if (std::find(base.begin(), base.end(), p) == base.end())
                problems.push_back("with " + PathUnder(root, go) + " shown: " + p);
        // Hidden again before the next one, so the states do not add up.
        go->SetActive(false);
    }
    return problems;
}

std::vector<std::string> LayoutCheck::ProblemsAtEverySize(GameObject* root, bool everyState) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const float dpi = engine::Screen::dpi();
    std::vector<std::string> problems;
    for (auto [sw, sh] : kSizes) {
        engine::Screen::Set(sw, sh, dpi);
        for (const std::string& p : everyState ? ProblemsInEveryState(root) : Problems(root))
            problems.push_back(std::to_string(sw) + "x" + std::to_string(sh) + ": " + p);
    }
    // The layout still belongs to the last size tried, so it is redone after the old size is back.
    engine::Screen::Set(w, h, dpi);
    engine::Canvas::ForceUpdateCanvases();
    return problems;
}

}  // namespace test_support
