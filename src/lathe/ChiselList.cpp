/*
 * Builds a ChiselList from JSON text, starting from the built-in defaults and replacing a value
 * only once it has passed its checks. Read fetches the text and hands it to Parse, which takes the
 * blank, the materials and the chisels in turn, so a fault in one section does not stop the
 * others. The field helpers return false and explain themselves through `why`, while Parse adds
 * the context and logs it. Either way the list ends up with at least one chisel, even when the
 * result is false.
 */
#include "lathe/ChiselList.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/ContentFile.h"
#include "engine/Debug.h"
#include "lathe/ContentNumbers.h"

namespace lathe {

using nlohmann::json;

namespace {

// Number leaves its output alone when it refuses a value, but Point may already have written x
// when y is refused, so callers read into something they can throw away.
constexpr auto Number = &ContentNumbers::Number;
constexpr auto Point = &ContentNumbers::Point;

// [r, g, b] or [r, g, b, a], each 0..1.
bool Colour(const json& j, engine::Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        return false;
    // Alpha starts at 1, so [r, g, b] gives an opaque colour. Collecting in a local array leaves
    // `out` untouched if a later component fails.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!Number(j[i], c[i]) || c[i] < 0.0f || c[i] > 1.0f)
            return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// An optional colour field: absent, `out` stays as it is; present, it is a colour or `why` says not.
bool OptionalColour(const json& j, const char* key, engine::Color& out, std::string& why) {
    // The contains test must come first: operator[] on a const json object requires the key to
    // exist.
    if (j.contains(key) && !Colour(j[key], out)) {
        why = std::string("\"") + key + "\" is not [r, g, b] from 0 to 1";
        return false;
    }
    return true;
}

// The same for a text field.
bool OptionalText(const json& j, const char* key, std::string& out, std::string& why) {
    if (!j.contains(key))
        return true;
    if (!j[key].is_string()) {
        why = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

bool ReadFinish(const json& j, ChiselList::Finish& out, std::string& why) {
    if (!j.is_object()) {
        why = "is not an object";
        return false;
    }
    // Work on a copy, so that a bad "metallic" also drops a good "color" and the finish stays
    // whole. Keys left out keep the values `out` came with, which differ between cut, surface and
    // blade.
    ChiselList::Finish f = out;
    if (!OptionalColour(j, "color", f.color, why))
        return false;
    for (auto [key, field] : {std::pair{"glossiness", &f.glossiness}, std::pair{"metallic", &f.metallic}})
        if (j.contains(key) && (!Number(j[key], *field) || *field < 0.0f || *field > 1.0f)) {
            why = std::string("\"") + key + "\" is not a number from 0 to 1";
            return false;
        }
    out = f;
    return true;
}

// Fills `c` as it goes, so after a false return it may be half written and the caller must discard
// it. Absent fields keep the Chisel defaults; an absent or empty "tip" is accepted and leaves no
// points.
bool ReadChisel(const json& j, ChiselList::Chisel& c, std::string& why) {
    if (!j.is_object()) {
        why = "is not an object";
        return false;
    }
    if (!OptionalText(j, "name", c.name, why))
        return false;
    // Positivity is tested after the conversion to float, so a tiny number that rounds to 0 is
    // refused as well.
    if (j.contains("size") && (!Point(j["size"], c.size) || !(c.size.x > 0.0f) || !(c.size.y > 0.0f))) {
        why = "\"size\" is not two positive numbers";
        return false;
    }
    if (j.contains("tip")) {
        if (!j["tip"].is_array()) {
            why = "\"tip\" is not a list of points";
            return false;
        }
        for (const json& p : j["tip"]) {
            lathe::Vector2 v;
            if (!Point(p, v)) {
                why = "\"tip\" holds something that is not a point [x, y]";
                return false;
            }
            c.tip.push_back(v);
        }
    }
    if (!OptionalColour(j, "color", c.color, why) || !OptionalColour(j, "shavings", c.shavings, why) ||
        !OptionalText(j, "clip", c.clip, why))
        return false;
    if (j.contains("locked")) {
        if (!j["locked"].is_boolean()) {
            why = "\"locked\" is not true or false";
            return false;
        }
        c.locked = j["locked"].get<bool>();
    }
    return true;
}

}  // namespace

ChiselList::Chisel ChiselList::BuiltIn() {
    Chisel c;
    c.name = "Round nose scraper";
    c.size = {0.32f, 2.0f};
    // Eleven points on an arc of radius 0.31 around (0, 2), the middle of the body's top edge. The
    // angle falls from 168 to 12 degrees so the points run left to right: k = 0 gives about
    // (-0.303, 2.064), k = 5 gives (0, 2.31).
    for (int k = 0; k <= 10; ++k) {
        const double a = (168.0 - 15.6 * k) * 3.14159265358979 / 180.0;
        c.tip.push_back(
            {static_cast<float>(0.31 * std::cos(a)), static_cast<float>(2.0 + 0.31 * std::sin(a))});
    }
    return c;
}

bool ChiselList::Parse(const std::string& text, const std::string& fileName, ChiselList& out) {
    out = ChiselList{};
    bool ok = true;
    auto bad = [&](const std::string& what) {
        engine::ContentFile::Fault("chisel list " + fileName + ": " + what);
        ok = false;
    };

    // With exceptions turned off, malformed text comes back as a discarded value, tested below.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        bad("not a JSON object; using the built-in chisel and blank");
    } else {
        if (doc.contains("blank")) {
            const json& b = doc["blank"];
            // Size and position are accepted together or not at all: a valid size next to a
            // two-number position changes neither.
            lathe::Vector2 size = out.blankSize, pos{};
            float z = 0.0f;
            if (!b.is_object())
                bad("\"blank\" is not an object; using the built-in blank");
            else if (b.contains("size") && (!Point(b["size"], size) || !(size.x > 0.0f) || !(size.y > 0.0f)))
                bad("blank \"size\" is not two positive numbers; using the built-in blank");
            else if (b.contains("position") &&
                     (!b["position"].is_array() || b["position"].size() != 3 ||
                      !Number(b["position"][0], pos.x) || !Number(b["position"][1], pos.y) ||
                      !Number(b["position"][2], z)))
                bad("blank \"position\" is not [x, y, z]; using the built-in blank");
            else {
                out.blankSize = size;
                if (b.contains("position"))
                    out.blankPosition = {pos.x, pos.y, z};
            }
        }
        if (doc.contains("materials")) {
            const json& m = doc["materials"];
            if (!m.is_object()) {
                bad("\"materials\" is not an object; using the built-in materials");
            } else {
                for (auto [key, finish] : {std::pair{"cut", &out.cut}, std::pair{"surface", &out.surface},
                                           std::pair{"blade", &out.blade}}) {
                    std::string why;
                    if (m.contains(key) && !ReadFinish(m[key], *finish, why))
                        bad(std::string("material \"") + key + "\" " + why + "; using the built-in one");
                }
            }
        }
        if (!doc.contains("chisels") || !doc["chisels"].is_array()) {
            bad("no \"chisels\" list");
        } else {
            // Counts the entries of the file, including those left out, so the logged number, from
            // 0, finds the entry in the JSON.
            int index = 0;
            for (const json& entry : doc["chisels"]) {
                Chisel c;
                std::string why;
                if (ReadChisel(entry, c, why))
                    out.chisels.push_back(std::move(c));
                else
                    bad("chisel " + std::to_string(index) + " " + why + "; left out");
                ++index;
            }
        }
    }
    // An empty list is a fault of its own, but it is logged only if nothing was reported before.
    if (out.chisels.empty()) {
        if (ok)
            bad("no chisels; using the built-in round nose scraper");
        out.chisels.push_back(BuiltIn());
    }
    return ok;
}

bool ChiselList::Read(const std::string& relative, ChiselList& out) {
    std::string path;
    const std::optional<std::string> text = engine::ContentFile::ReadText(relative, &path);
    if (!text) {
        out = ChiselList{};
        out.chisels.push_back(BuiltIn());
        return false;
    }
    return Parse(*text, path, out);
}

}  // namespace lathe
