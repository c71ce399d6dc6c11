// lathe-lab: runs workpiece cuts from the command line, for content authors and for tests.
//
//   lathe-lab cut < request.json
//
// The request is {"size": [sx, sy], "placement": [px, py], "profile": [[x, y], ...],
// "cuts": [[[x, y], ...], ...]}; size defaults to [2, 1], placement to [0, 0] and profile (local
// coordinates) to the blank. Every entry of "cuts" is a chisel outline in world coordinates, as the
// chisel hands it over, and runs one cut cycle. The answer is
// {"steps": [{"cut": true|false, "profile": [[x, y], ...], "pieces": [[[x, y], ...], ...]}, ...]},
// every float with 9 significant digits so that it reads back as the same 32-bit float.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lathe/Contour.h"
#include "lathe/WoodProfile.h"

namespace {

using lathe::Contour;
using lathe::Vector2;
using nlohmann::json;

constexpr const char* kUsage =
    "usage: lathe-lab cut < request.json\n"
    "       lathe-lab --help\n"
    "\n"
    "cut   reads {\"size\": [sx, sy], \"placement\": [px, py], \"profile\": [[x, y], ...],\n"
    "      \"cuts\": [[[x, y], ...], ...]} from standard input (size defaults to [2, 1], placement\n"
    "      to [0, 0], profile, in local coordinates, to the blank), runs one cut cycle per chisel\n"
    "      outline in \"cuts\" (world coordinates, clockwise) and writes\n"
    "      {\"steps\": [{\"cut\": true|false, \"profile\": [...], \"pieces\": [...]}, ...]}.\n"
    "      Bad input: one line on standard error, exit status 2.\n";

// A request that cannot be run; the message names the offending part.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float ReadNumber(const json& j, const std::string& where) {
    if (!j.is_number()) {
        throw BadRequest(where + ": expected a number");
    }
    const auto value = static_cast<float>(j.get<double>());
    if (!std::isfinite(value)) {
        throw BadRequest(where + ": number is not finite as a 32-bit float");
    }
    return value;
}

Vector2 ReadPair(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) {
        throw BadRequest(where + ": expected [x, y]");
    }
    return {ReadNumber(j[0], where + "[0]"), ReadNumber(j[1], where + "[1]")};
}

Contour ReadContour(const json& j, const std::string& where) {
    if (!j.is_array()) {
        throw BadRequest(where + ": expected a list of points [[x, y], ...]");
    }
    Contour c;
    for (std::size_t i = 0; i < j.size(); ++i) {
        c.push_back(ReadPair(j[i], where + "[" + std::to_string(i) + "]"));
    }
    return c;
}

struct Request {
    Vector2 size{2.0f, 1.0f};
    Vector2 placement{0.0f, 0.0f};
    bool hasProfile = false;
    Contour profile;
    std::vector<Contour> cuts;
};

Request ReadRequest(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw BadRequest(std::string("malformed JSON: ") + e.what());
    } catch (const json::exception& e) {  // a number beyond any float, for one
        throw BadRequest(std::string("unreadable JSON: ") + e.what());
    }
    if (!doc.is_object()) {
        throw BadRequest("the request must be a JSON object");
    }
    Request r;
    bool hasCuts = false;
    for (const auto& [key, value] : doc.items()) {
        if (key == "size") {
            r.size = ReadPair(value, "size");
            if (!(r.size.x > 0.0f) || !(r.size.y > 0.0f)) {
                throw BadRequest("size: both values must be positive");
            }
        } else if (key == "placement") {
            r.placement = ReadPair(value, "placement");
        } else if (key == "profile") {
            r.profile = ReadContour(value, "profile");
            r.hasProfile = true;
        } else if (key == "cuts") {
            if (!value.is_array()) {
                throw BadRequest("cuts: expected a list of chisel outlines");
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                r.cuts.push_back(ReadContour(value[i], "cuts[" + std::to_string(i) + "]"));
            }
            hasCuts = true;
        } else {
            throw BadRequest("unknown key \"" + key + "\" (expected size, placement, profile, cuts)");
        }
    }
    if (!hasCuts) {
        throw BadRequest("cuts: missing");
    }
    return r;
}

void WriteFloat(std::string& out, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    out += buf;
}

void WriteContour(std::string& out, const Contour& c) {
    out += '[';
    for (std::size_t i = 0; i < c.size(); ++i) {
        out += i == 0 ? "[" : ", [";
        WriteFloat(out, c[i].x);
        out += ", ";
        WriteFloat(out, c[i].y);
        out += ']';
    }
    out += ']';
}

int RunCut() {
    Request r;
    try {
        r = ReadRequest(std::cin);
    } catch (const BadRequest& e) {
        std::cerr << "lathe-lab cut: " << e.what() << '\n';
        return 2;
    }
    lathe::WoodProfile wood;
    wood.Size = r.size;
    wood.placement = r.placement;
    if (r.hasProfile) {
        wood.contour = r.profile;
    } else {
        wood.ContourWoodReset();
    }
    std::string out = "{\"steps\": [";
    for (std::size_t i = 0; i < r.cuts.size(); ++i) {
        const bool cut = wood.CutCycle(r.cuts[i]);
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"cut\": ";
        out += cut ? "true" : "false";
        out += ", \"profile\": ";
        WriteContour(out, wood.contour);
        out += ", \"pieces\": [";
        // A cycle that cut nothing severed nothing, whatever an earlier cut left behind.
        if (cut) {
            for (std::size_t k = 0; k < wood.contour_DEL.size(); ++k) {
                out += k == 0 ? "" : ", ";
                WriteContour(out, wood.contour_DEL[k]);
            }
        }
        out += "]}";
    }
    out += r.cuts.empty() ? "]}\n" : "\n]}\n";
    std::cout << out;
    std::cout.flush();
    return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc == 2 && (command == "--help" || command == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc == 2 && command == "cut") {
        return RunCut();
    }
    std::cerr << "lathe-lab: " << (argc == 1 ? "missing command" : "unknown arguments")
              << " (see lathe-lab --help)\n";
    return 2;
}
