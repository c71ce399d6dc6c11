/*
 * Reads the style sheet's JSON into colours, an icon table and finished styles, and keeps one
 * parsed copy for the running program. Current fetches the file through the content folders and
 * hands its text to Parse, which takes colours, fonts, icons and styles in that order because
 * later sections name entries of earlier ones. SheetReader checks the values and reports a bad one
 * through UiStrict, leaving the setting as it was. Outside strict mode a faulty sheet therefore
 * still yields an object with whatever could be read. Find, Icon and ColorNamed then only look
 * things up.
 */
#include "engine/ui/UiStyleSheet.h"

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/UiRead.h"
#include "engine/ui/UiStrict.h"

namespace engine {

namespace {

using nlohmann::json;

// Encodes a code point as one to four UTF-8 bytes: the first carries the length mark and the top
// bits, each later one 0x80 plus six bits. The icon code e88a takes the three-byte branch and
// becomes EE A2 8A.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Icon names and code points from the icon font's list: `"name": e88a,` (the package's SCSS map) or
// `name e88a` (the plain codepoints file).
std::map<std::string, char32_t, std::less<>> ReadCodepoints(const std::string& text) {
    std::map<std::string, char32_t, std::less<>> out;
    std::istringstream in(text);
    std::string line;
    // Lines of neither form, such as a lone bracket, drop out at the checks below without a
    // report; Parse reports only a list that ends up empty.
    while (std::getline(in, line)) {
        std::string name, hex;
        size_t q = line.find('"');
        if (q != std::string::npos) {
            size_t q2 = line.find('"', q + 1);
            size_t colon = q2 == std::string::npos ? q2 : line.find(':', q2);
            if (colon == std::string::npos)
                continue;
            name = line.substr(q + 1, q2 - q - 1);
            std::istringstream rest(line.substr(colon + 1));
            rest >> hex;
        } else {
            std::istringstream words(line);
            words >> name >> hex;
        }
        // From `"home": e88a,` the stream reads "e88a," with the comma still attached.
        while (!hex.empty() && (hex.back() == ',' || hex.back() == ';'))
            hex.pop_back();
        // At most six characters, all of them hex digits, mean that std::stoul can't throw and the
        // result fits char32_t.
        if (name.empty() || hex.empty() || hex.size() > 6 ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            continue;
        // emplace keeps the first entry when a name comes twice.
        out.emplace(name, static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
    }
    return out;
}

// Holds the file name for messages and the sheet's colours for lookups. Its value readers report a
// fault themselves and return nullopt; callers assign only when there is a value, so an earlier
// setting stays in force.
class SheetReader {
public:
    SheetReader(const std::string& file, std::map<std::string, Color, std::less<>>& colors)
        : file_(file), colors_(colors) {}

    void Fault(std::string_view element, std::string_view what) { UiStrict::Report(file_, element, what); }

    // Tries hex first and the named colours second, so an entry in "colors" whose name is itself
    // written like a hex colour is never reached.
    std::optional<Color> ColorOf(const json& v, const std::string& where) {
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            if (auto c = UiRead::Hex(s))
                return c;
            auto it = colors_.find(s);
            if (it != colors_.end())
                return it->second;
        }
        Fault(where, "unknown colour " + v.dump() + " (use #RRGGBB, #RRGGBBAA or a name from \"colors\")");
        return std::nullopt;
    }
    // `lo` is inclusive, and its default of 0 refuses negative numbers. Shadow offsets may be
    // negative, so they go through PairOf, which has no such limit.
    std::optional<float> NumberOf(const json& v, const std::string& where, float lo = 0.0f) {
        auto n = UiRead::Number(v);
        if (!n || *n < lo) {
            Fault(where, "expected a number of at least " + std::to_string(static_cast<int>(lo)) + ", got " +
                             v.dump());
            return std::nullopt;
        }
        return n;
    }
    std::optional<Vector2> PairOf(const json& v, const std::string& where) {
        auto p = UiRead::Pair(v);
        if (!p)
            Fault(where, "expected [x, y], got " + v.dump());
        return p;
    }
    // Calls `each(key, value)` for the members of an object; reports a value that is no object.
    template <class F>
    void Members(const json& v, const std::string& where, F each) {
        if (!v.is_object()) {
            Fault(where, "expected an object, got " + v.dump());
            return;
        }
        // The default json object is sorted by key, so members arrive in that order and not in the
        // file's; a callback can't count on file order.
        for (auto it = v.begin(); it != v.end(); ++it)
            each(it.key(), it.value());
    }

    // Writes the keys present in `body` over `s`, which already holds the defaults or a copy of
    // its base; an absent or faulty key leaves the value it finds. `s.name` must be set
    // beforehand, as it starts the path in the messages, for example "button.radius".
    void Apply(UiStyle& s, const json& body, const std::set<std::string, std::less<>>& faces) {
        const std::string& n = s.name;
        Members(body, n, [&](const std::string& key, const json& v) {
            const std::string where = n + "." + key;
            if (key == "extends") {
                return;  // resolved before
            } else if (key == "color") {
                if (auto c = ColorOf(v, where))
                    s.color = *c;
            } else if (key == "radius") {
                if (auto x = NumberOf(v, where))
                    s.radius = *x;
            } else if (key == "outline") {
                // Only the sub-keys given are changed, so a style that extends another can alter
                // the outline's width and keep the inherited colour.
                Members(v, where, [&](const std::string& k, const json& w) {
                    if (k == "width") {
                        if (auto x = NumberOf(w, where + ".width"))
                            s.outlineWidth = *x;
                    } else if (k == "color") {
                        if (auto c = ColorOf(w, where + ".color"))
                            s.outlineColor = *c;
                    } else {
                        Fault(where, "unknown key \"" + k + "\"");
                    }
                });
            } else if (key == "shadow" || key == "textShadow") {
                // Both shadows share this code. Softness belongs to the shape's shadow alone, so
                // under "textShadow" it ends up as an unknown key.
                bool text = key == "textShadow";
                Members(v, where, [&](const std::string& k, const json& w) {
                    if (k == "color") {
                        if (auto c = ColorOf(w, where + ".color"))
                            (text ? s.textShadowColor : s.shadowColor) = *c;
                    } else if (k == "offset") {
                        if (auto p = PairOf(w, where + ".offset"))
                            (text ? s.textShadowOffset : s.shadowOffset) = *p;
                    } else if (k == "softness" && !text) {
                        if (auto x = NumberOf(w, where + ".softness"))
                            s.shadowSoftness = *x;
                    } else {
                        Fault(where, "unknown key \"" + k + "\"");
                    }
                });
            } else if (key == "font") {
                // `faces` holds only the faces that passed their checks in "fonts", so a style
                // naming a refused face gets a fault of its own.
                if (!v.is_string() || !faces.count(v.get_ref<const std::string&>()))
                    Fault(where, "unknown font face " + v.dump() + " (faces come from \"fonts\")");
                else
                    s.font = v.get<std::string>();
            } else if (key == "fontSize" || key == "minFontSize" || key == "iconSize") {
                // A font size must be at least 1, while the other two may be 0, which UiStyle
                // gives a meaning: no shrinking, or an icon sized from the element's height. The
                // cast drops the fraction, so 28.9 becomes 28.
                if (auto x = NumberOf(v, where, key == "fontSize" ? 1.0f : 0.0f)) {
                    int i = static_cast<int>(*x);
                    (key == "fontSize" ? s.fontSize : key == "minFontSize" ? s.minFontSize : s.iconSize) = i;
                }
            } else if (key == "bold") {
                if (!v.is_boolean())
                    Fault(where, "expected true or false");
                else
                    s.bold = v.get<bool>();
            } else if (key == "textColor" || key == "iconColor" || key == "offColor") {
                if (auto c = ColorOf(v, where)) {
                    if (key == "textColor")
                        s.textColor = *c;
                    else if (key == "iconColor")
                        s.iconColor = *c;
                    else
                        s.offColor = *c;
                }
            } else if (key == "align") {
                if (auto a = UiRead::Alignment(v))
                    s.align = *a;
                else
                    Fault(where, "unknown alignment " + v.dump());
            } else if (key == "lineSpacing") {
                if (auto x = NumberOf(v, where))
                    s.lineSpacing = *x;
            } else if (key == "padding" || key == "spacing") {
                if (auto x = NumberOf(v, where))
                    (key == "padding" ? s.padding : s.spacing) = *x;
            } else if (key == "tints") {
                Members(v, where, [&](const std::string& k, const json& w) {
                    Color* target = k == "normal"     ? &s.tints.normalColor
                                    : k == "hover"    ? &s.tints.highlightedColor
                                    : k == "pressed"  ? &s.tints.pressedColor
                                    : k == "disabled" ? &s.tints.disabledColor
                                                      : nullptr;
                    if (target) {
                        if (auto c = ColorOf(w, where + "." + k))
                            *target = *c;
                    } else if (k == "fade") {
                        if (auto x = NumberOf(w, where + ".fade"))
                            s.tints.fadeDuration = *x;
                    } else {
                        Fault(where, "unknown key \"" + k + "\"");
                    }
                });
            } else if (key == "track" || key == "fill" || key == "handle") {
                // One handler for three sections: "color" is accepted in each, "height" only in
                // "track" and "size" only in "handle", so "fill" takes nothing but a colour.
                Members(v, where, [&](const std::string& k, const json& w) {
                    if (k == "color") {
                        if (auto c = ColorOf(w, where + ".color"))
                            (key == "track"  ? s.trackColor
                             : key == "fill" ? s.fillColor
                                             : s.handleColor) = *c;
                    } else if (k == "height" && key == "track") {
                        if (auto x = NumberOf(w, where + ".height"))
                            s.trackHeight = *x;
                    } else if (k == "size" && key == "handle") {
                        if (auto x = NumberOf(w, where + ".size"))
                            s.handleSize = *x;
                    } else {
                        Fault(where, "unknown key \"" + k + "\"");
                    }
                });
            } else {
                Fault(n, "unknown key \"" + key + "\"");
            }
        });
    }

private:
    // Both references point at objects that Parse works with, so a reader must not outlive that
    // call. ColorOf sees colours added after construction, which a copy would miss.
    const std::string& file_;
    std::map<std::string, Color, std::less<>>& colors_;
};

std::vector<std::string> g_roots;
std::unique_ptr<UiStyleSheet> g_current;

}  // namespace

const UiStyleSheet& UiStyleSheet::Current() {
    // Reads the file on first use, after Forget, and when the content folders have changed. A
    // reload destroys the old sheet, so references to it and style pointers from Find must not be
    // kept across such a change.
    if (!g_current || g_roots != Application::contentRoots()) {
        g_roots = Application::contentRoots();
        std::string path, error;
        std::optional<std::string> text = Application::ReadContent(kPath, &path, &error);
        if (!text) {
            UiStrict::Report(path.empty() ? kPath : path, "",
                             path.empty() ? "the style sheet is missing from the content folders" : error);
            // Storing an empty sheet means the failure is reported once, and not again on every
            // call.
            g_current = std::make_unique<UiStyleSheet>();
            g_current->file_ = kPath;
        } else {
            g_current = std::make_unique<UiStyleSheet>(Parse(*text, path));
        }
    }
    return *g_current;
}

// Frees the sheet, so pointers into it no longer hold; the next Current reads the file anew.
void UiStyleSheet::Forget() {
    g_current.reset();
    g_roots.clear();
}

UiStyleSheet UiStyleSheet::Parse(std::string_view text, const std::string& file) {
    UiStyleSheet sheet;
    sheet.file_ = file;
    std::string why;
    std::optional<json> read = UiRead::Document(text, &why);
    if (!read) {
        UiStrict::Report(file, "", why);
        return sheet;
    }
    const json& doc = *read;
    SheetReader r(file, sheet.colors_);
    std::set<std::string, std::less<>> faces;

    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "fonts" && it.key() != "icons" && it.key() != "colors" && it.key() != "styles")
            r.Fault("", "unknown key \"" + it.key() + "\"");

    if (doc.contains("colors"))
        r.Members(doc["colors"], "colors", [&](const std::string& k, const json& v) {
            // Only hex is accepted here, so a colour can't be defined through another's name and
            // the order of entries doesn't matter.
            auto c = v.is_string() ? UiRead::Hex(v.get_ref<const std::string&>()) : std::nullopt;
            if (c)
                sheet.colors_[k] = *c;
            else
                r.Fault("colors." + k, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + v.dump());
        });

    if (doc.contains("fonts"))
        r.Members(doc["fonts"], "fonts", [&](const std::string& face, const json& v) {
            FontRasterizer::FaceFiles files;
            // One bad entry refuses the whole face, even when a good "regular" file was given.
            bool ok = true;
            r.Members(v, "fonts." + face, [&](const std::string& k, const json& w) {
                if ((k != "regular" && k != "bold") || !w.is_string()) {
                    r.Fault("fonts." + face, "unknown key or value \"" + k + "\"");
                    ok = false;
                    return;
                }
                (k == "regular" ? files.regular : files.bold) = w.get<std::string>();
            });
            if (files.regular.empty()) {
                r.Fault("fonts." + face, "no \"regular\" font file");
                ok = false;
            }
            if (!ok)
                return;
            faces.insert(face);
            // Registers the face with the rasterizer, outside the sheet, so Parse has an effect
            // beyond the object it returns.
            FontRasterizer::DefineFace(face, files);
        });

    if (doc.contains("icons"))
        r.Members(doc["icons"], "icons", [&](const std::string& k, const json& v) {
            if (k == "font" && v.is_string() && faces.count(v.get_ref<const std::string&>())) {
                sheet.iconFace_ = v.get<std::string>();
            } else if (k == "codepoints" && v.is_string()) {
                // The icon font's list of names: a text file of some tens of kilobytes.
                std::string why;
                const auto body = AtomicFile::Read(v.get<std::string>(), &why, std::size_t{4} << 20);
                if (!body) {
                    r.Fault("icons.codepoints", "cannot read " + v.get<std::string>() + " (" + why + ")");
                    return;
                }
                sheet.icons_ = ReadCodepoints(std::string(body->begin(), body->end()));
                if (sheet.icons_.empty())
                    r.Fault("icons.codepoints", "no icon names in " + v.get<std::string>());
            } else {
                r.Fault("icons", "unknown key or value \"" + k + "\": " + v.dump());
            }
        });

    if (doc.contains("styles")) {
        const json& styles = doc["styles"];
        // Checked here and not through Members, because resolve has to reach styles by name ahead
        // of their turn. Returning early still keeps the colours and icons read so far.
        if (!styles.is_object()) {
            r.Fault("styles", "expected an object");
            return sheet;
        }
        // Each style after its base; a loop or a missing base is reported and the base left out.
        std::set<std::string, std::less<>> busy;
        std::function<void(const std::string&)> resolve = [&](const std::string& name) {
            // A base may already have been built for a style that came earlier; building it again
            // would repeat its faults.
            if (sheet.styles_.count(name))
                return;
            const json& body = styles[name];
            UiStyle s;
            if (body.is_object() && body.contains("extends")) {
                const json& base = body["extends"];
                if (!base.is_string() || !styles.contains(base.get<std::string>())) {
                    r.Fault(name, "extends an unknown style " + base.dump());
                } else if (busy.count(base.get<std::string>())) {
                    r.Fault(name, "extends itself through " + base.dump());
                } else {
                    // A style stays busy while its base is built. If a extends b and b extends a,
                    // a is marked first, b finds a busy, is reported and built from the defaults,
                    // and a is then built on b. Without the mark the recursion would not end.
                    busy.insert(name);
                    resolve(base.get<std::string>());
                    busy.erase(name);
                    s = sheet.styles_[base.get<std::string>()];
                }
            }
            // Must come after the copy, which brings the base's name along, and before Apply,
            // which uses the name in its messages.
            s.name = name;
            r.Apply(s, body, faces);
            sheet.styles_[name] = std::move(s);
        };
        for (auto it = styles.begin(); it != styles.end(); ++it)
            resolve(it.key());
    }
    return sheet;
}

// The pointer leads into this sheet and is good only as long as the sheet lives. An unknown name
// gives null and no report, so the caller decides whether it is a fault.
const UiStyle* UiStyleSheet::Find(std::string_view name) const {
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

std::optional<std::string> UiStyleSheet::Icon(std::string_view name) const {
    auto it = icons_.find(name);
    if (it == icons_.end())
        return std::nullopt;
    return Utf8(it->second);
}

// Follows the same order as ColorOf, hex before names, but reports nothing when both fail.
std::optional<Color> UiStyleSheet::ColorNamed(std::string_view name) const {
    if (auto c = UiRead::Hex(name))
        return c;
    auto it = colors_.find(name);
    if (it == colors_.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> UiStyleSheet::styleNames() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : styles_)
        out.push_back(k);
    return out;
}

}  // namespace engine
