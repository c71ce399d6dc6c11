/*
 * Turns a JSON layout text into a tree of UI objects and finds the built elements again by
 * slash-separated path. Load reads the content file and hands its text to Parse, which sets up the
 * shared State, picks or creates the root, checks the canvas settings and lets Builder walk the
 * element list recursively. A mistake in the layout doesn't stop the build: it is counted in
 * State, reported through UiStrict and replaced by a fallback. Lookups walk the live object tree
 * from the root, and GetObject answers a miss with a visible box made at the requested path.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRead.h"
#include "engine/ui/UiStrict.h"
#include "engine/ui/UiStyleSheet.h"

namespace engine {

using nlohmann::json;

struct UiLayout::State {
    Ref<GameObject> root;
    std::string file;
    // Counts faults found while building and also those of later lookups, so ok() can turn false
    // after a successful load.
    int faults = 0;
    // Filled in build order, a parent before its children. Elements rejected for their name or
    // type are absent, and so are the parts the loader adds itself, such as a button's "Label".
    std::vector<std::string> paths;
    // Picks the next slot in the grid where Dress puts its boxes.
    int standIns = 0;
    // Counts list entries across all nesting levels, rejected ones included.
    int elements = 0;
};

namespace {

// The views point at string literals, so they stay valid for the whole run. Names built at run
// time must not be put here.
const std::set<std::string_view> kCommonKeys{"name",      "type",      "style",  "anchor",
                                             "anchorMin", "anchorMax", "pivot",  "position",
                                             "size",      "stretch",   "active", "children"};

// The keys each type takes besides the common ones.
const std::set<std::string_view>* TypeKeys(std::string_view type) {
    // A type with no extra keys needs an entry with an empty set, because a missing entry means
    // the type is unknown. The map is static, so the returned pointer stays valid.
    static const std::map<std::string_view, std::set<std::string_view>> keys{
        {"panel", {}},
        {"group", {}},
        {"image", {"preserveAspect"}},
        {"text", {"text", "align"}},
        {"icon", {"icon"}},
        {"button", {"text", "icon", "iconSide", "interactable"}},
        {"toggle", {"text", "icon", "iconOff", "iconSide", "interactable", "on"}},
        {"slider", {"min", "max", "value", "wholeNumbers", "interactable"}},
        {"scroll", {"cell", "columns", "spacing"}},
    };
    auto it = keys.find(type);
    return it == keys.end() ? nullptr : &it->second;
}

// Creates the objects for one Parse call. It holds references to the state and the style sheet, so
// it must not outlive either.
class Builder {
public:
    Builder(UiLayout::State& state, const UiStyleSheet& sheet) : s_(state), sheet_(sheet) {}

    // Only records the problem. The caller goes on and has to choose its own fallback or skip the
    // element.
    void Fault(const std::string& element, const std::string& what) {
        ++s_.faults;
        UiStrict::Report(s_.file, element, what);
    }

    // `taken`: names the loader already gave to parts of the parent (a button's "Label"...).
    void Elements(const json& list, Transform* parent, const std::string& parentPath,
                  std::set<std::string> taken = {}) {
        if (!list.is_array()) {
            Fault(parentPath, "\"children\"/\"elements\" must be a list of elements");
            return;
        }
        // Starts from the names of the loader's own parts, so an element that repeats one of them
        // is caught as a duplicate.
        std::set<std::string> names = std::move(taken);
        for (const json& el : list) {
            // The counter is shared by nested lists, so the limit holds for the whole layout. The
            // entry that takes it to kMaxElements + 1 raises the fault. Enclosing lists then count
            // one further and return silently, which keeps it to a single report.
            if (++s_.elements > UiLayout::kMaxElements) {
                if (s_.elements == UiLayout::kMaxElements + 1)
                    Fault(parentPath, "more than " + std::to_string(UiLayout::kMaxElements) +
                                          " elements; the rest are left out");
                return;
            }
            Element(el, parent, parentPath, names);
        }
    }

private:
    // Checks the name and type before creating anything, so an element rejected for either leaves
    // no object behind and its children are skipped. Later problems are reported, but the element
    // is still built.
    void Element(const json& el, Transform* parent, const std::string& parentPath,
                 std::set<std::string>& names) {
        std::string where = parentPath.empty() ? "(element)" : parentPath + "/(element)";
        if (!el.is_object()) {
            Fault(where, "an element must be an object, got " + el.dump());
            return;
        }
        std::string name;
        if (el.contains("name") && el["name"].is_string())
            name = el["name"].get<std::string>();
        // A slash separates the parts of a path, so a name containing one could not be found by
        // Find.
        if (name.empty() || name.find('/') != std::string::npos) {
            Fault(where, "an element needs a \"name\" (a non-empty text without \"/\")");
            return;
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // The duplicate is still built and gets the same path as the first, though a lookup by
        // that path returns just one object.
        if (!names.insert(name).second)
            Fault(path, "a second element of this name under the same parent");

        // A missing or non-text type becomes an empty string, which has no entry in TypeKeys and
        // so ends in the unknown type fault below.
        std::string type = el.contains("type") && el["type"].is_string() ? el["type"].get<std::string>() : "";
        const std::set<std::string_view>* typeKeys = TypeKeys(type);
        if (!typeKeys) {
            Fault(path, "unknown type " + (el.contains("type") ? el["type"].dump() : std::string("(none)")) +
                            " (panel, image, text, icon, button, toggle, slider, scroll, group)");
            return;
        }
        // An unknown key is reported and otherwise ignored, so a misspelt optional key leaves its
        // default in force.
        for (auto it = el.begin(); it != el.end(); ++it)
            if (!kCommonKeys.count(it.key()) && !typeKeys->count(it.key()))
                Fault(path, "unknown key \"" + it.key() + "\" for a " + type);

        const UiStyle& style = StyleOf(el, type, path);
        GameObject* go = GameObject::Create(name, parent);
        RectTransform* rt = RectTransform::Of(go);
        // Must come before the components are added: Control and SliderParts read the anchors and
        // sizeDelta written here to arrange their parts.
        Place(el, rt, path);
        s_.paths.push_back(path);

        Transform* childParent = go->transform();
        std::string childPath = path;
        if (type == "panel" || type == "image") {
            Image* img = go->AddComponent<Image>();
            Shape(img, style);
            if (type == "image") {
                // An image keeps its proportions unless the layout says otherwise. A panel leaves
                // the setting at the component's own default.
                img->preserveAspect = Flag(el, "preserveAspect", path, true);
                // A picture lets the pointer through to whatever lies behind it, while a panel is
                // left to the component's default.
                img->raycastTarget = false;
            }
        } else if (type == "text") {
            Text* t = go->AddComponent<Text>();
            // Applies the style's alignment first, so that an "align" key below can override it.
            Label(t, style);
            t->text = String(el, "text", path);
            if (el.contains("align")) {
                if (auto a = UiRead::Alignment(el["align"]))
                    t->alignment = *a;
                else
                    Fault(path, "unknown alignment " + el["align"].dump());
            }
        } else if (type == "icon") {
            Text* t = go->AddComponent<Text>();
            IconText(t, style, Icon(el, "icon", path));
        } else if (type == "button" || type == "toggle") {
            Control(el, go, style, path, type == "toggle");
        } else if (type == "slider") {
            SliderParts(el, go, style, path);
        } else if (type == "scroll") {
            childParent = Scroll(el, go, style, path);
            // Items of a scroll list sit under its Content object, and their paths say so: "Row"
            // in "List" is found as "List/Viewport/Content/Row".
            childPath = path + "/Viewport/Content";
        }

        if (el.contains("children")) {
            // Collected after the type's own parts exist. A button child called "Label" is
            // therefore reported as a duplicate when the button already has a text.
            std::set<std::string> parts;
            for (int i = 0; i < childParent->childCount(); ++i)
                parts.insert(childParent->GetChild(i)->gameObject()->name());
            Elements(el["children"], childParent, childPath, std::move(parts));
        }
        // Done last, so the components and children are all created while the object is still
        // active.
        if (el.contains("active") && !Flag(el, "active", path, true))
            go->SetActive(false);
    }

    // Without a "style" key the type's name serves as the style name, so a button takes the style
    // "button". A group without one gets plain values and no lookup, hence no fault. A bad or
    // unknown style also falls back to plain values.
    const UiStyle& StyleOf(const json& el, const std::string& type, const std::string& path) {
        // Static because it is returned by reference.
        static const UiStyle kPlain;
        std::string name = type;
        if (el.contains("style")) {
            if (!el["style"].is_string()) {
                Fault(path, "\"style\" must name a style of the style sheet");
                return kPlain;
            }
            name = el["style"].get<std::string>();
        } else if (type == "group") {
            return kPlain;
        }
        if (const UiStyle* s = sheet_.Find(name))
            return *s;
        Fault(path, "unknown style \"" + name + "\" (not in " + sheet_.file() + ")");
        return kPlain;
    }

    // The fallback covers both a missing key and a wrong type, but only the wrong type is a fault.
    bool Flag(const json& el, const char* key, const std::string& path, bool fallback) {
        if (!el.contains(key))
            return fallback;
        if (!el[key].is_boolean()) {
            Fault(path, std::string("\"") + key + "\" must be true or false");
            return fallback;
        }
        return el[key].get<bool>();
    }

    // A missing key gives an empty text without a fault. Callers that need the text check for
    // emptiness themselves.
    std::string String(const json& el, const char* key, const std::string& path) {
        if (!el.contains(key))
            return {};
        if (!el[key].is_string()) {
            Fault(path, std::string("\"") + key + "\" must be a text");
            return {};
        }
        return el[key].get<std::string>();
    }

    // Empty both when the key is missing and when it is not a number, so callers can supply their
    // default with value_or.
    std::optional<float> Num(const json& el, const char* key, const std::string& path) {
        if (!el.contains(key))
            return std::nullopt;
        auto n = UiRead::Number(el[key]);
        if (!n)
            Fault(path, std::string("\"") + key + "\" must be a number, got " + el[key].dump());
        return n;
    }

    // Turns an icon name into the text that draws it. Empty means no icon was asked for or the
    // name is unknown, and Control then creates no icon object.
    std::string Icon(const json& el, const char* key, const std::string& path) {
        std::string name = String(el, key, path);
        if (name.empty())
            return {};
        if (auto glyph = sheet_.Icon(name))
            return *glyph;
        Fault(path, "unknown icon \"" + name + "\" (not in the icon font's codepoints)");
        return {};
    }

    // The rectangle; a bad one is a fault and leaves the element centred, 100 x 100.
    void Place(const json& el, RectTransform* rt, const std::string& path) {
        // Returns nothing, so "return bad(...)" reports and leaves Place in one step. The checks
        // run before the layout's values are written, so a refused rectangle ends up with just
        // this fallback.
        auto bad = [&](const std::string& what) {
            Fault(path, "bad rectangle: " + what);
            rt->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
        };
        std::optional<Vector2> pivot;
        if (el.contains("pivot")) {
            pivot = UiRead::Pair(el["pivot"]);
            if (!pivot)
                return bad("\"pivot\" must be [x, y], got " + el["pivot"].dump());
        }
        if (el.contains("stretch")) {
            // These keys describe the same edges as the margins do, so a mix is refused rather
            // than resolved. "pivot" may still be given.
            for (const char* k : {"anchor", "anchorMin", "anchorMax", "size", "position"})
                if (el.contains(k))
                    return bad(std::string("\"stretch\" and \"") + k + "\" together");
            const json& m = el["stretch"];
            // Margins in the order left, bottom, right, top. The value true leaves all four at
            // zero, and a single number such as 12 is used for each side.
            float e[4] = {0, 0, 0, 0};
            if (m.is_boolean() && m.get<bool>()) {
            } else if (auto n = UiRead::Number(m)) {
                std::fill(std::begin(e), std::end(e), *n);
            } else if (m.is_array() && m.size() == 4) {
                for (int i = 0; i < 4; ++i) {
                    auto n = UiRead::Number(m[i]);
                    if (!n)
                        return bad("\"stretch\" margins must be numbers, got " + m.dump());
                    e[i] = *n;
                }
            } else {
                return bad("\"stretch\" must be true, a margin or [left, bottom, right, top], got " +
                           m.dump());
            }
            if (pivot)
                rt->pivot = *pivot;
            rt->Stretch(e[0], e[1], e[2], e[3]);
            return;
        }
        if (!el.contains("size"))
            return bad("needs \"size\" [w, h] or \"stretch\"");
        auto size = UiRead::Pair(el["size"]);
        if (!size)
            return bad("\"size\" must be [w, h], got " + el["size"].dump());
        // Without any anchor key the element hangs from the centre of its parent.
        Vector2 amin{0.5f, 0.5f}, amax{0.5f, 0.5f};
        if (el.contains("anchor")) {
            if (el.contains("anchorMin") || el.contains("anchorMax"))
                return bad("\"anchor\" together with \"anchorMin\"/\"anchorMax\"");
            auto a = UiRead::Point(el["anchor"]);
            if (!a)
                return bad("unknown \"anchor\" " + el["anchor"].dump());
            amin = amax = *a;
        } else if (el.contains("anchorMin") || el.contains("anchorMax")) {
            // One of the pair without the other is treated like a malformed value, since no
            // default is assumed for the missing corner.
            auto lo = el.contains("anchorMin") ? UiRead::Pair(el["anchorMin"]) : std::nullopt;
            auto hi = el.contains("anchorMax") ? UiRead::Pair(el["anchorMax"]) : std::nullopt;
            if (!lo || !hi)
                return bad("\"anchorMin\" and \"anchorMax\" go together, each [x, y]");
            amin = *lo;
            amax = *hi;
        }
        auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; };
        if (!unit(amin.x) || !unit(amin.y) || !unit(amax.x) || !unit(amax.y) || amin.x > amax.x ||
            amin.y > amax.y)
            return bad("anchors must lie in 0..1 with anchorMin <= anchorMax");
        // On an axis where both anchors coincide, the size is the whole extent and must be
        // positive. Where they differ, the anchors already span part of the parent, so zero or a
        // negative size is accepted.
        if ((amin.x == amax.x && size->x <= 0.0f) || (amin.y == amax.y && size->y <= 0.0f))
            return bad("a size of " + el["size"].dump() + " has no area");
        Vector2 position{};
        if (el.contains("position")) {
            auto p = UiRead::Pair(el["position"]);
            if (!p)
                return bad("\"position\" must be [x, y], got " + el["position"].dump());
            position = *p;
        }
        rt->anchorMin = amin;
        rt->anchorMax = amax;
        // With a single anchor point the pivot follows it. An element anchored at [1, 1] gets
        // pivot [1, 1], so its position moves its top right corner relative to the parent's. With
        // spread anchors the pivot is the centre.
        rt->pivot = pivot ? *pivot : (amin == amax ? amin : Vector2{0.5f, 0.5f});
        rt->sizeDelta = *size;
        rt->set_anchoredPosition(position);
    }

    static void Shape(Image* img, const UiStyle& s) {
        img->color = s.color;
        img->cornerRadius = s.radius;
        img->outlineWidth = s.outlineWidth;
        img->outlineColor = s.outlineColor;
        img->shadowColor = s.shadowColor;
        img->shadowOffset = s.shadowOffset;
        img->shadowSoftness = s.shadowSoftness;
    }

    static void Label(Text* t, const UiStyle& s) {
        t->font = s.font;
        t->fontSize = s.fontSize;
        t->bold = s.bold;
        t->color = s.textColor;
        t->alignment = s.align;
        t->lineSpacing = s.lineSpacing;
        t->shadowColor = s.textShadowColor;
        t->shadowOffset = s.textShadowOffset;
        // A positive minimum size turns on best fit. The minimum is capped at the normal size so
        // the range can't be inverted: a minimum of 40 with a font size of 28 gives 28 to 28.
        if (s.minFontSize > 0) {
            t->resizeTextForBestFit = true;
            t->resizeTextMinSize = std::min(s.minFontSize, s.fontSize);
            t->resizeTextMaxSize = s.fontSize;
        }
    }

    // The glyph is only meaningful in the icon face, so font and text are set together. Overflow
    // keeps a narrow rectangle from breaking the glyph text into lines. An icon size of zero falls
    // back to the font size.
    void IconText(Text* t, const UiStyle& s, std::string glyph) {
        t->font = sheet_.iconFace();
        t->text = std::move(glyph);
        t->fontSize = s.iconSize > 0 ? s.iconSize : s.fontSize;
        t->color = s.iconColorOr();
        t->alignment = TextAnchor::MiddleCenter;
        t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        t->shadowColor = s.textShadowColor;
        t->shadowOffset = s.textShadowOffset;
    }

    // Builds a button or toggle: the background image, the component, then the child texts "Icon",
    // "IconOff" and "Label". RefitButton finds these children by name, so renaming them here means
    // changing it too.
    void Control(const json& el, GameObject* go, const UiStyle& s, const std::string& path, bool toggle) {
        Image* img = go->AddComponent<Image>();
        Shape(img, s);
        // Toggle derives from Button, so the shared setup below works through one pointer for both
        // kinds.
        Button* b = toggle ? go->AddComponent<Toggle>() : go->AddComponent<Button>();
        b->colors = s.tints;
        b->targetGraphic = img;
        // A duration of zero applies the normal tint at once instead of fading to it.
        img->CrossFadeColor(s.tints.normalColor, 0.0f);
        b->set_interactable(Flag(el, "interactable", path, true));

        const std::string label = String(el, "text", path);
        const std::string icon = Icon(el, "icon", path);
        const std::string iconOff = toggle ? Icon(el, "iconOff", path) : std::string();
        std::string side = el.contains("iconSide") ? String(el, "iconSide", path) : "left";
        if (side != "left" && side != "top") {
            Fault(path, "\"iconSide\" must be \"left\" or \"top\"");
            side = "left";
        }
        // True also for a toggle that has only an off icon, so its label still leaves room for it.
        const bool hasIcon = !icon.empty() || !iconOff.empty();
        if (label.empty() && !hasIcon && !el.contains("children"))
            Fault(path,
                  "a " + std::string(toggle ? "toggle" : "button") + " needs a \"text\" or an \"icon\"");

        const float p = s.padding;
        // The box is 8 units larger than the glyph size, so an icon of 32 gets a 40 by 40 box.
        const float iconBox = static_cast<float>(s.iconSize > 0 ? s.iconSize : s.fontSize) + 8.0f;
        // Without a label the icon fills the control inside half the padding. With one it gets a
        // fixed box at the left or top. The left position is provisional and is set again once the
        // label's width is known.
        auto iconChild = [&](const char* name, const std::string& glyph) {
            GameObject* ig = GameObject::Create(name, go->transform());
            RectTransform* irt = RectTransform::Of(ig);
            if (label.empty())
                irt->Stretch(p * 0.5f, p * 0.5f, p * 0.5f, p * 0.5f);
            else if (side == "left")
                irt->Place({0.0f, 0.5f}, {p, 0.0f}, {iconBox, iconBox});
            else
                irt->Place({0.5f, 1.0f}, {0.0f, -p * 0.5f}, {iconBox, iconBox});
            Text* t = ig->AddComponent<Text>();
            IconText(t, s, glyph);
            // A small button draws its icon smaller rather than past its edges.
            t->resizeTextForBestFit = true;
            t->resizeTextMaxSize = t->fontSize;
            // The icon may shrink to half its size, with 8 as the floor: 40 goes down to 20, and
            // 12 to 8.
            t->resizeTextMinSize = std::max(8, t->fontSize / 2);
            return ig;
        };
        // Either pointer can be null. The placing loop below skips nulls, and a toggle is given
        // them as they are.
        GameObject* on = icon.empty() ? nullptr : iconChild("Icon", icon);
        GameObject* off = iconOff.empty() ? nullptr : iconChild("IconOff", iconOff);
        if (!label.empty()) {
            GameObject* lg = GameObject::Create("Label", go->transform());
            RectTransform* lrt = RectTransform::Of(lg);
            Text* t = lg->AddComponent<Text>();
            Label(t, s);
            t->text = label;
            if (!hasIcon) {
                lrt->Stretch(p, 4.0f, p, 4.0f);
            } else if (side == "left") {
                // Icon and label centred together when the label fits the button's fixed width;
                // otherwise the icon keeps to the padding and the label takes the rest.
                RectTransform* brt = RectTransform::Of(go);
                float left = p;
                // The label's font and text must already be set, because its width is measured
                // here.
                const float group = iconBox + s.spacing + t->preferredWidth();
                // sizeDelta.x is the button's real width only when its horizontal anchors
                // coincide. For example, width 280, padding 20, icon box 40, spacing 10 and a text
                // of 90 make a group of 140, which fits in 240. The icon then starts at 70 and the
                // label at 120.
                if (brt->anchorMin.x == brt->anchorMax.x && group <= brt->sizeDelta.x - 2.0f * p) {
                    left = (brt->sizeDelta.x - group) * 0.5f;
                    // The label's rectangle runs on to the right padding, so a centred text would
                    // drift away from the icon.
                    t->alignment = TextAnchor::MiddleLeft;
                }
                for (GameObject* ig : {on, off})
                    if (ig)
                        RectTransform::Of(ig)->Place({0.0f, 0.5f}, {left, 0.0f}, {iconBox, iconBox});
                lrt->Stretch(left + iconBox + s.spacing, 4.0f, p, 4.0f);
            } else {
                // The top margin clears the icon: with padding 20, box 40 and spacing 10 the label
                // begins 60 below the top edge.
                lrt->Stretch(p * 0.5f, p * 0.5f, p * 0.5f, p * 0.5f + iconBox + s.spacing);
            }
        }
        if (toggle) {
            // Valid because this same flag chose AddComponent<Toggle> above.
            auto* tg = static_cast<Toggle*>(b);
            tg->onObject = on;
            tg->offObject = off;
            tg->fill = img;
            tg->onColor = s.color;
            // A style without an off colour keeps the fill the same in both states.
            tg->offColor = s.offColor.value_or(s.color);
            // Set after the objects and colours that the state chooses between. A toggle is on
            // unless the layout says otherwise.
            tg->SetIsOnWithoutNotify(Flag(el, "on", path, true));
        }
    }

    // Builds the track, fill and handle as child objects and then connects them to the Slider. The
    // fill and handle each sit in an area of their own, because the value is expressed through
    // their anchors within that area.
    void SliderParts(const json& el, GameObject* go, const UiStyle& s, const std::string& path) {
        float lo = Num(el, "min", path).value_or(0.0f);
        float hi = Num(el, "max", path).value_or(1.0f);
        // Without a value the slider starts at its minimum.
        float value = Num(el, "value", path).value_or(lo);
        // Equal limits are a fault too. Building goes on, and the maximum is raised to the minimum
        // further down, so 5 and 2 become the range 5 to 5.
        if (!(hi > lo))
            Fault(path, "\"max\" must be above \"min\"");
        // Uses the height written by Place. The floor of 1 keeps the sizes derived from it from
        // starting at zero or below.
        const float h = std::max(1.0f, RectTransform::Of(go)->sizeDelta.y);
        const float track = std::min(s.trackHeight, h);
        // Centres the track vertically: a height of 48 with a track of 12 leaves 18 above and
        // below.
        const float inset = (h - track) * 0.5f;

        auto part = [](Transform* parent, const char* name) {
            GameObject* g = GameObject::Create(name, parent);
            // The returned pointer isn't needed. The call is there so that the part has a
            // RectTransform.
            RectTransform::Of(g);
            return g;
        };
        auto bar = [&](GameObject* g, Color c) {
            Image* img = g->AddComponent<Image>();
            img->color = c;
            // Half the thickness as radius gives the bar fully round ends.
            img->cornerRadius = track * 0.5f;
            return img;
        };
        GameObject* bg = part(go->transform(), "Background");
        RectTransform::Of(bg)->Stretch(0.0f, inset, 0.0f, inset);
        bar(bg, s.trackColor);
        GameObject* fillArea = part(go->transform(), "Fill Area");
        RectTransform::Of(fillArea)->Stretch(0.0f, inset, 0.0f, inset);
        GameObject* fill = part(fillArea->transform(), "Fill");
        RectTransform::Of(fill)->Stretch();
        bar(fill, s.fillColor)->raycastTarget = false;

        // A handle size of zero means as tall as the slider, and a larger one is cut down to that
        // height.
        const float handle = s.handleSize > 0.0f ? std::min(s.handleSize, h) : h;
        GameObject* slide = part(go->transform(), "Handle Slide Area");
        // Half a handle is left free at each end so that a handle centred on the value stays
        // inside the slider. With a handle of 48 on a width of 400 the centre runs from 24 to 376.
        RectTransform::Of(slide)->Stretch(handle * 0.5f, (h - handle) * 0.5f, handle * 0.5f,
                                          (h - handle) * 0.5f);
        GameObject* hg = part(slide->transform(), "Handle");
        RectTransform* hrt = RectTransform::Of(hg);
        // The anchors coincide horizontally and span the area vertically, so the width comes from
        // sizeDelta and the height from the area.
        hrt->anchorMin = {0.0f, 0.0f};
        hrt->anchorMax = {0.0f, 1.0f};
        hrt->sizeDelta = {handle, 0.0f};
        Image* knob = hg->AddComponent<Image>();
        knob->color = s.handleColor;
        knob->cornerRadius = handle * 0.5f;
        knob->outlineWidth = s.outlineWidth;
        knob->outlineColor = s.outlineColor;
        knob->shadowColor = s.shadowColor;
        knob->shadowOffset = s.shadowOffset;
        knob->shadowSoftness = s.shadowSoftness;

        Slider* sl = go->AddComponent<Slider>();
        sl->fillRect = RectTransform::Of(fill);
        sl->handleRect = hrt;
        sl->targetGraphic = knob;
        sl->colors = s.tints;
        // The limits and the whole-number setting go in before the value, so that the value is set
        // against the final range.
        sl->set_minValue(lo);
        sl->set_maxValue(std::max(hi, lo));
        sl->set_wholeNumbers(Flag(el, "wholeNumbers", path, false));
        sl->SetValueWithoutNotify(value);
        sl->set_interactable(Flag(el, "interactable", path, true));
        sl->UpdateVisuals();
    }

    // Builds a background, a clipping viewport and a content object with a grid, and returns the
    // content's transform so the element's children become grid cells.
    Transform* Scroll(const json& el, GameObject* go, const UiStyle& s, const std::string& path) {
        Image* back = go->AddComponent<Image>();
        Shape(back, s);
        GameObject* viewport = GameObject::Create("Viewport", go->transform());
        RectTransform* vrt = RectTransform::Of(viewport);
        vrt->Stretch(s.padding, s.padding, s.padding, s.padding);
        viewport->AddComponent<Image>()->color = Color::clear();  // takes the pointer between the cells
        viewport->AddComponent<RectMask2D>();
        GameObject* content = GameObject::Create("Content", viewport->transform());
        RectTransform* crt = RectTransform::Of(content);
        // Content spans the viewport's width and hangs from its top edge. With the pivot at the
        // top as well, a change of height extends it downwards while the first row stays put.
        crt->anchorMin = {0.0f, 1.0f};
        crt->anchorMax = {1.0f, 1.0f};
        crt->pivot = {0.5f, 1.0f};
        crt->sizeDelta = {0.0f, 0.0f};
        crt->set_anchoredPosition({0.0f, 0.0f});
        GridLayoutGroup* grid = content->AddComponent<GridLayoutGroup>();
        Vector2 cell{100.0f, 100.0f};
        if (el.contains("cell")) {
            // A cell needs a positive width and height. Anything else is reported and keeps the
            // 100 by 100 default.
            if (auto c = UiRead::Pair(el["cell"]); c && c->x > 0.0f && c->y > 0.0f)
                cell = *c;
            else
                Fault(path, "\"cell\" must be [w, h] with an area, got " + el["cell"].dump());
        }
        Vector2 spacing{16.0f, 16.0f};
        if (el.contains("spacing")) {
            // Zero is allowed here, unlike for cells, because cells may touch.
            if (auto sp = UiRead::Pair(el["spacing"]); sp && sp->x >= 0.0f && sp->y >= 0.0f)
                spacing = *sp;
            else
                Fault(path, "\"spacing\" must be [x, y], got " + el["spacing"].dump());
        }
        // A missing count gives one column, and a fraction is dropped, so 2.9 becomes 2.
        int columns = static_cast<int>(Num(el, "columns", path).value_or(1.0f));
        if (columns < 0) {
            Fault(path, "\"columns\" must be 0 (as many as fit) or more");
            columns = 1;
        }
        grid->cellSize = cell;
        grid->spacing = spacing;
        grid->columns = columns;
        // The margin around the grid equals the gap between cells on each axis.
        grid->padding = {spacing.x, spacing.x, spacing.y, spacing.y};
        grid->childAlignment = TextAnchor::UpperCenter;
        ScrollRect* sr = go->AddComponent<ScrollRect>();
        sr->viewport = vrt;
        sr->content = crt;
        return content->transform();
    }

    UiLayout::State& s_;
    const UiStyleSheet& sheet_;
};

// Keeps empty parts: "a//b" gives "a", "" and "b", and an empty path gives one empty part. The
// result therefore has at least one entry, which StandIn relies on when it takes the last one.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The comparison includes the end, so a trailing slash yields a final empty part. substr
    // accepts a start equal to the length.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        parts.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

}  // namespace

// Arranges icon and label again for the label's current width, with the same rule as Control. The
// style isn't at hand here, so box, gap and padding are recovered from the present rectangles. The
// arithmetic presumes the icon stands to the left of the label.
void UiLayout::RefitButton(GameObject* button) {
    if (!button)
        return;
    Transform* labelT = button->transform()->Find("Label");
    Transform* iconT = button->transform()->Find("Icon");
    Text* label = labelT ? labelT->gameObject()->GetComponent<Text>() : nullptr;
    // Leaves the button untouched unless it has both a "Label" with a Text and an "Icon".
    if (!label || !iconT)
        return;
    RectTransform* brt = RectTransform::Of(button);
    RectTransform* lrt = RectTransform::Of(label->gameObject());
    std::vector<RectTransform*> icons{RectTransform::Of(iconT->gameObject())};
    if (Transform* off = button->transform()->Find("IconOff"))
        icons.push_back(RectTransform::Of(off->gameObject()));
    // The geometry the loader gave: the icon's box and left edge, the gap, the right padding.
    const float iconLeft = icons.front()->anchoredPosition().x;
    const float iconBox = icons.front()->sizeDelta.x;
    // Icon and label are moved by the same amount below, so this difference stays the gap however
    // often the button is refitted. With the icon at 70, a box of 40 and the label at 120 it gives
    // 10.
    const float spacing = lrt->offsetMin().x - iconLeft - iconBox;
    const float padding = -lrt->offsetMax().x;
    // Starts from the padding, not the current position, so a label that has grown too wide pushes
    // the icon back to the edge.
    float left = padding;
    const float group = iconBox + spacing + label->preferredWidth();
    if (brt->anchorMin.x == brt->anchorMax.x && group <= brt->sizeDelta.x - 2.0f * padding) {
        left = (brt->sizeDelta.x - group) * 0.5f;
        label->alignment = TextAnchor::MiddleLeft;
    }
    // Both icons of a toggle share one place, so they move together and flipping it doesn't shift
    // the picture.
    for (RectTransform* irt : icons)
        irt->set_anchoredPosition({left, irt->anchoredPosition().y});
    // Only the left edge moves. The right edge keeps the padding that the next call reads back.
    lrt->set_offsetMin({left + iconBox + spacing, lrt->offsetMin().y});
}

// Returns a layout even when the file can't be read: an empty one with a fault recorded, so ok()
// is false while lookups still work.
UiLayout UiLayout::Load(const std::string& name, Transform* parent) {
    const std::string relative = "ui/" + name + ".json";
    std::string path, error;
    std::optional<std::string> text = Application::ReadContent(relative, &path, &error);
    if (!text) {
        // Built as an empty layout: every element a builder asks for becomes a visible stand-in.
        UiLayout layout = Parse("{\"elements\": []}", path.empty() ? relative : path, parent);
        // An empty path is taken as file not found. Otherwise the file was located but reading it
        // failed, and the reader's message is passed on.
        layout.Fault("", path.empty() ? "the layout file is missing from the content folders" : error);
        // Only a canvas made by the layout takes the layout's name. A parent supplied by the
        // caller keeps its own.
        if (!parent && layout.root())
            layout.root()->set_name(name);
        return layout;
    }
    UiLayout layout = Parse(*text, path, parent);
    if (!parent && layout.root())
        layout.root()->set_name(name);
    return layout;
}

// With a parent, the elements go under it and paths are relative to it. Without one, a new canvas
// object becomes the root. A null sheet means the current style sheet.
UiLayout UiLayout::Parse(std::string_view text, const std::string& file, Transform* parent,
                         const UiStyleSheet* sheet) {
    UiLayout layout;
    layout.state_ = std::make_shared<State>();
    State& st = *layout.state_;
    st.file = file;
    if (!sheet)
        sheet = &UiStyleSheet::Current();
    Builder b(st, *sheet);

    std::string why;
    std::optional<json> read = UiRead::Document(text, &why);
    // Remembered because a failed parse has had its fault reported already and should not also be
    // blamed for lacking "elements".
    const bool parsed = read.has_value();
    if (!parsed)
        b.Fault("", why);
    // An empty object lets the rest run after a failed parse, so the layout still ends up with a
    // root.
    json doc = parsed ? std::move(*read) : json::object();
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "canvas" && it.key() != "elements")
            b.Fault("", "unknown key \"" + it.key() + "\" (a layout has \"canvas\" and \"elements\")");

    // The canvas settings are checked always and used when the layout makes its own canvas.
    Canvas* canvas = nullptr;
    if (parent) {
        st.root = parent->gameObject();
    } else {
        GameObject* go = GameObject::Create("Canvas");
        RectTransform::Of(go);
        canvas = go->AddComponent<Canvas>();
        go->AddComponent<GraphicRaycaster>();
        st.root = go;
    }
    if (doc.contains("canvas")) {
        const json& cv = doc["canvas"];
        if (!cv.is_object()) {
            b.Fault("canvas", "expected an object");
        } else {
            for (auto it = cv.begin(); it != cv.end(); ++it) {
                const std::string& k = it.key();
                if (k == "reference") {
                    auto r = UiRead::Pair(it.value());
                    // Both sides must be above zero, whereas "minSize" below also accepts zero. A
                    // refused setting leaves the canvas at its default.
                    if (!r || r->x <= 0.0f || r->y <= 0.0f)
                        b.Fault("canvas", "\"reference\" must be [w, h] with an area");
                    else if (canvas)
                        canvas->referenceResolution = *r;
                } else if (k == "match") {
                    auto m = UiRead::Number(it.value());
                    if (!m || *m < 0.0f || *m > 1.0f)
                        b.Fault("canvas", "\"match\" must be a number from 0 (width) to 1 (height)");
                    else if (canvas)
                        canvas->matchWidthOrHeight = *m;
                } else if (k == "minSize") {
                    auto r = UiRead::Pair(it.value());
                    if (!r || r->x < 0.0f || r->y < 0.0f)
                        b.Fault("canvas", "\"minSize\" must be [w, h], each 0 or more");
                    else if (canvas)
                        canvas->minimumSize = *r;
                } else if (k == "sortOrder") {
                    auto o = UiRead::Number(it.value());
                    if (!o)
                        b.Fault("canvas", "\"sortOrder\" must be a number");
                    else if (canvas)
                        canvas->sortOrder = static_cast<int>(*o);
                } else {
                    b.Fault("canvas", "unknown key \"" + k + "\"");
                }
            }
        }
    }
    // The empty parent path makes top-level elements known by their bare names.
    if (doc.contains("elements"))
        b.Elements(doc["elements"], st.root->transform(), "");
    else if (parsed)
        b.Fault("", "no \"elements\"");
    return layout;
}

// Null for a layout without state, so callers have to check.
GameObject* UiLayout::root() const {
    return state_ ? state_->root.get() : nullptr;
}

const std::string& UiLayout::file() const {
    // Static so that a reference can be returned even when there is no state.
    static const std::string kNone;
    return state_ ? state_->file : kNone;
}

// A layout without state counts as not ok, though it has no recorded faults.
bool UiLayout::ok() const {
    return state_ && state_->faults == 0;
}

const std::vector<std::string>& UiLayout::paths() const {
    static const std::vector<std::string> kNone;
    return state_ ? state_->paths : kNone;
}

// Descends one level per path part, starting below the root, whose own name is not part of the
// path. It reports no fault, which makes it the way to ask for optional elements. Parts added by
// the loader can be reached too, such as "Play/Label" for a button with a text.
GameObject* UiLayout::Find(std::string_view path) const {
    GameObject* go = root();
    if (!go || path.empty())
        return nullptr;
    for (const std::string& part : SplitPath(path)) {
        Transform* t = go->transform()->Find(part);
        if (!t)
            return nullptr;
        go = t->gameObject();
    }
    return go;
}

// The box is created at the missing path, so asking a loaded layout for the same element again
// finds it and adds no second fault.
GameObject* UiLayout::GetObject(std::string_view path) const {
    if (GameObject* go = Find(path))
        return go;
    Fault(path, "is not in the layout");
    return StandIn(path);
}

// Can be const because the count lives in the shared state, not in the layout object. Without
// state the problem is reported but not counted.
void UiLayout::Fault(std::string_view path, const std::string& what) const {
    if (state_)
        ++state_->faults;
    UiStrict::Report(file(), path, what);
}

GameObject* UiLayout::StandIn(std::string_view path) const {
    // The element the builder asked for, made where the file should have had it: under the deepest
    // part of its path that exists, the missing parts as plain stretched rectangles, and the element
    // itself a tinted box that names it, so the screen shows what is missing and later lookups of the
    // same path (or below it) find it.
    GameObject* go = root();
    if (!go) {
        // A layout that was never loaded: the stand-in lives for the rest of the run.
        static std::vector<std::shared_ptr<GameObject>> orphans;
        orphans.push_back(GameObject::CreateTemplate("Stand-ins"));
        RectTransform::Of(orphans.back().get());
        go = orphans.back().get();
    }
    const std::vector<std::string> parts = SplitPath(path);
    // Ends as the number of leading parts that exist, with go at the deepest of them.
    std::size_t i = 0;
    for (; i < parts.size(); ++i) {
        Transform* t = go->transform()->Find(parts[i]);
        if (!t)
            break;
        go = t->gameObject();
    }
    if (i == parts.size())  // the element is there but of another kind: the stand-in covers it
        return Dress(GameObject::Create(parts.back() + " (stand-in)", go->transform()), path, true);
    // Creates all missing parts but the last. For "A/B/C" with only A present, i is 1, so B is
    // made here as a stretched rectangle and C becomes the labelled box.
    for (; i + 1 < parts.size(); ++i) {
        go = GameObject::Create(parts[i], go->transform());
        RectTransform::Of(go)->Stretch();
    }
    return Dress(GameObject::Create(parts.back(), go->transform()), path, false);
}

// Gives an object the look of a missing element. With cover it fills its parent, which is the
// existing element. Otherwise it takes the next slot of a grid that starts at the parent's top
// left corner.
GameObject* UiLayout::Dress(GameObject* go, std::string_view path, bool cover) const {
    constexpr Color kStandIn{0.85f, 0.2f, 0.55f, 0.9f};
    constexpr int kRows = 12;
    constexpr Vector2 kSize{200.0f, 56.0f};
    // Covering boxes use up a number as well. A layout without state uses slot 0 each time.
    const int k = state_ ? state_->standIns++ : 0;
    RectTransform* rt = RectTransform::Of(go);
    if (cover)
        rt->Stretch();
    else
        rt->Place({0.0f, 1.0f},
                  {8.0f + static_cast<float>(k / kRows) * (kSize.x + 8.0f),
                   -8.0f - static_cast<float>(k % kRows) * (kSize.y + 8.0f)},
                  kSize);
    Image* back = go->AddComponent<Image>();
    back->color = kStandIn;
    back->cornerRadius = 8.0f;
    GameObject* label = GameObject::Create("Stand-in label", go->transform());
    RectTransform::Of(label)->Stretch(6.0f, 4.0f, 6.0f, 4.0f);
    Text* t = label->AddComponent<Text>();
    t->text = "missing: " + std::string(path);
    t->fontSize = 16;
    t->color = Color::white();
    t->alignment = TextAnchor::MiddleCenter;
    // Long paths are common in this text, so it may shrink from 16 to 8 to fit the box.
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 16;
    t->raycastTarget = false;
    return go;
}

}  // namespace engine
