/*
 * Turns request text into checked Cut, Mesh and Blade values, or throws Bad at the first fault.
 * Each public reader parses the text with ReadObject, goes through the object's keys and hands the
 * values to small readers. These pass a path down as they descend, so a message can name the exact
 * spot: cuts[2][0][1] is the y of the first point of the third outline. A key that is absent
 * leaves the struct's default in place; only cuts must be there.
 */
#include "LabRequest.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Printable.h"
#include "lathe/CoordinateLimit.h"

namespace lathe_lab {

namespace {

using lathe::Contour;
using lathe::Vector2;
using nlohmann::json;
using Bad = LabRequest::Bad;

float ReadNumber(const json& j, const std::string& where) {
    if (!j.is_number()) {
        throw Bad(where + ": expected a number");
    }
    // The finite check has to follow the narrowing: 1e39 fits a double but lies beyond the largest
    // float, about 3.4e38.
    const auto value = static_cast<float>(j.get<double>());
    if (!std::isfinite(value)) {
        throw Bad(where + ": number is not finite as a 32-bit float");
    }
    return value;
}

Vector2 ReadPair(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) {
        throw Bad(where + ": expected [x, y]");
    }
    return {ReadNumber(j[0], where + "[0]"), ReadNumber(j[1], where + "[1]")};
}

Contour ReadContour(const json& j, const std::string& where) {
    if (!j.is_array()) {
        throw Bad(where + ": expected a list of points [[x, y], ...]");
    }
    Contour c;
    for (std::size_t i = 0; i < j.size(); ++i) {
        c.push_back(ReadPair(j[i], where + "[" + std::to_string(i) + "]"));
    }
    return c;
}

json ReadObject(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser quotes the text it stopped at.
        throw Bad("malformed JSON: " + engine::Printable(e.what()));
    } catch (const json::exception& e) {  // a number beyond any float, for one
        throw Bad("unreadable JSON: " + engine::Printable(e.what()));
    }
    if (!doc.is_object()) {
        throw Bad("the request must be a JSON object");
    }
    return doc;
}

Vector2 ReadSize(const json& value) {
    const Vector2 size = ReadPair(value, "size");
    // Tested on the narrowed floats, so a tiny positive such as 1e-50 has already become zero and
    // is refused.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        throw Bad("size: both values must be positive");
    }
    return size;
}

// The cut's own bounds: no lathe reaches beyond lathe::kCoordinateLimit, and no profile or chisel
// outline of the game comes near kMaxCutPoints points (the walk tests every pair of edges; a mesh's
// vertices and a blade's grow with them too).
constexpr std::size_t kMaxCutPoints = 1000;

void CheckReach(Vector2 p, const std::string& where) {
    if (std::fabs(p.x) > lathe::kCoordinateLimit || std::fabs(p.y) > lathe::kCoordinateLimit) {
        throw Bad(where + ": coordinates beyond +-10000, which no lathe reaches");
    }
}

// Returns its own argument so that a call can wrap ReadContour. That temporary ends with the full
// statement, so callers must copy the result at once, as the readers below do.
const Contour& CheckPointCount(const Contour& c, const std::string& where) {
    if (c.size() > kMaxCutPoints) {
        throw Bad(where + ": " + std::to_string(c.size()) + " points, more than the " +
                  std::to_string(kMaxCutPoints) + " a request takes");
    }
    return c;
}

const Contour& CheckCutContour(const Contour& c, const std::string& where) {
    CheckPointCount(c, where);
    for (std::size_t i = 0; i < c.size(); ++i) {
        CheckReach(c[i], where + "[" + std::to_string(i) + "]");
    }
    return c;
}

[[noreturn]] void UnknownKey(const std::string& key, const char* expected) {
    throw Bad("unknown key \"" + engine::Printable(key) + "\" (expected " + expected + ")");
}

}  // namespace

LabRequest::Cut LabRequest::ReadCut(std::string_view text) {
    const json doc = ReadObject(text);
    Cut r;
    bool hasCuts = false;
    // json keeps its keys sorted, so a fault in cuts is reported before one in size whatever the
    // order in the text. Of a repeated key the last value counts.
    for (const auto& [key, value] : doc.items()) {
        if (key == "size") {
            r.size = ReadSize(value);
            CheckReach(r.size, "size");
        } else if (key == "placement") {
            r.placement = ReadPair(value, "placement");
            CheckReach(r.placement, "placement");
        } else if (key == "profile") {
            r.profile = CheckCutContour(ReadContour(value, "profile"), "profile");
            // Set for an empty list too, so "profile": [] stays distinct from a request without a
            // profile.
            r.hasProfile = true;
        } else if (key == "cuts") {
            if (!value.is_array()) {
                throw Bad("cuts: expected a list of chisel outlines");
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::string where = "cuts[" + std::to_string(i) + "]";
                r.cuts.push_back(CheckCutContour(ReadContour(value[i], where), where));
            }
            hasCuts = true;
        } else {
            UnknownKey(key, "size, placement, profile, cuts");
        }
    }
    // A flag rather than a test for emptiness: "cuts": [] is a valid request with no cuts, while
    // leaving the key out is an error.
    if (!hasCuts) {
        throw Bad("cuts: missing");
    }
    return r;
}

LabRequest::Mesh LabRequest::ReadMesh(std::string_view text) {
    const json doc = ReadObject(text);
    Mesh r;
    for (const auto& [key, value] : doc.items()) {
        if (key == "size") {
            // Unlike ReadCut, no reach check follows: size and points may be as large as a float
            // holds, and only the number of points is capped.
            r.size = ReadSize(value);
        } else if (key == "profile") {
            r.profile = CheckPointCount(ReadContour(value, "profile"), "profile");
            r.hasProfile = true;
        } else {
            UnknownKey(key, "size, profile");
        }
    }
    return r;
}

LabRequest::Blade LabRequest::ReadBlade(std::string_view text) {
    const json doc = ReadObject(text);
    Blade r;
    for (const auto& [key, value] : doc.items()) {
        if (key == "size") {
            r.size = ReadSize(value);
        } else if (key == "tip") {
            // There is no flag for the tip, so an absent tip and an empty list both give an empty
            // contour.
            r.tip = CheckPointCount(ReadContour(value, "tip"), "tip");
        } else {
            UnknownKey(key, "size, tip");
        }
    }
    return r;
}

}  // namespace lathe_lab
