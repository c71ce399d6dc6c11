// lathe-lab: runs workpiece cuts, builds the revolved piece and the chisel blade from the command
// line, for content authors, for turners who want to print what they carved, and for tests.
//
//   lathe-lab cut < request.json
//   lathe-lab mesh [--counts] [--obj FILE] [--stl FILE] < request.json
//   lathe-lab blade [--counts] [--obj FILE] [--stl FILE] < request.json
//
// The request is {"size": [sx, sy], "placement": [px, py], "profile": [[x, y], ...],
// "cuts": [[[x, y], ...], ...]}; size defaults to [2, 1], placement to [0, 0] and profile (local
// coordinates) to the blank. Every entry of "cuts" is a chisel outline in world coordinates, as the
// chisel hands it over, and runs one cut cycle. The answer is
// {"steps": [{"cut": true|false, "profile": [[x, y], ...], "pieces": [[[x, y], ...], ...]}, ...]},
// every float with 9 significant digits so that it reads back as the same 32-bit float. The cycle is
// the game's own, the polygon-difference fallback included. Coordinates beyond +-10000 (no lathe
// reaches them) and contours of more than 1000 points are refused.
//
// mesh reads {"size": [sx, sy], "profile": [[x, y], ...]} (local coordinates; the same defaults) and
// writes the piece's solid of revolution exactly as the game builds it:
// {"vertices": [[x, y, z], ...], "submeshes": [[i, ...], [i, ...]]} (sub-mesh 0 cut wood and end
// faces, 1 the untouched surface). blade reads {"size": [sx, sy], "tip": [[x, y], ...]} (size
// defaults to [0.5, 2], tip to none) for a chisel at the world origin and writes
// {"outline": [...], "maxY": f, "GetMaxY": f, "vertices": [...], "triangles": [...]}. --counts
// writes only the sizes; --obj and --stl also export the solid (Wavefront OBJ, binary STL).

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "lathe/Contour.h"
#include "lathe/CoordinateLimit.h"
#include "lathe/Cutter.h"
#include "lathe/SolidExport.h"
#include "lathe/Wood.h"
#include "lathe/WoodProfile.h"

namespace {

using lathe::Contour;
using lathe::Vector2;
using nlohmann::json;

constexpr const char* kUsage =
    "usage: lathe-lab cut < request.json\n"
    "       lathe-lab mesh [--counts] [--obj FILE] [--stl FILE] < request.json\n"
    "       lathe-lab blade [--counts] [--obj FILE] [--stl FILE] < request.json\n"
    "       lathe-lab --help\n"
    "\n"
    "cut   reads {\"size\": [sx, sy], \"placement\": [px, py], \"profile\": [[x, y], ...],\n"
    "      \"cuts\": [[[x, y], ...], ...]} from standard input (size defaults to [2, 1], placement\n"
    "      to [0, 0], profile, in local coordinates, to the blank), runs one cut cycle per chisel\n"
    "      outline in \"cuts\" (world coordinates, clockwise) and writes\n"
    "      {\"steps\": [{\"cut\": true|false, \"profile\": [...], \"pieces\": [...]}, ...]}.\n"
    "      Coordinates beyond +-10000 and contours of more than 1000 points are refused.\n"
    "\n"
    "mesh  reads {\"size\": [sx, sy], \"profile\": [[x, y], ...]} (local coordinates, same defaults)\n"
    "      and writes the piece's solid of revolution as the game builds it:\n"
    "      {\"vertices\": [[x, y, z], ...], \"submeshes\": [[i, ...], [i, ...]]} (0: cut wood and end\n"
    "      faces, 1: untouched surface).\n"
    "blade reads {\"size\": [sx, sy], \"tip\": [[x, y], ...]} (size defaults to [0.5, 2], tip to\n"
    "      none), makes that chisel at the world origin and writes {\"outline\": [...], \"maxY\": f,\n"
    "      \"GetMaxY\": f, \"vertices\": [[x, y, z], ...], \"triangles\": [i, ...]}.\n"
    "      --counts     write only {\"vertex_count\": n, \"triangle_counts\": [t0, t1]} (mesh) or\n"
    "                   {\"vertex_count\": n, \"triangle_count\": t} (blade)\n"
    "      --obj FILE   also export the solid as Wavefront OBJ\n"
    "      --stl FILE   also export the solid as binary STL (for a slicer; units as in the game,\n"
    "                   the default blank is 4 long)\n"
    "\n"
    "Bad input: one line on standard error, exit status 2. A file that cannot be written: one line,\n"
    "exit status 1.\n";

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

json ReadObject(std::istream& in) {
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
    return doc;
}

Vector2 ReadSize(const json& value) {
    const Vector2 size = ReadPair(value, "size");
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        throw BadRequest("size: both values must be positive");
    }
    return size;
}

// The cut's own bounds: no lathe reaches beyond lathe::kCoordinateLimit, and no profile or chisel
// outline of the game comes near kMaxCutPoints points (the walk tests every pair of edges).
constexpr std::size_t kMaxCutPoints = 1000;

void CheckReach(Vector2 p, const std::string& where) {
    if (std::fabs(p.x) > lathe::kCoordinateLimit || std::fabs(p.y) > lathe::kCoordinateLimit) {
        throw BadRequest(where + ": coordinates beyond +-10000, which no lathe reaches");
    }
}

const Contour& CheckCutContour(const Contour& c, const std::string& where) {
    if (c.size() > kMaxCutPoints) {
        throw BadRequest(where + ": " + std::to_string(c.size()) + " points, more than the " +
                         std::to_string(kMaxCutPoints) + " a cut takes");
    }
    for (std::size_t i = 0; i < c.size(); ++i) {
        CheckReach(c[i], where + "[" + std::to_string(i) + "]");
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
    const json doc = ReadObject(in);
    Request r;
    bool hasCuts = false;
    for (const auto& [key, value] : doc.items()) {
        if (key == "size") {
            r.size = ReadSize(value);
            CheckReach(r.size, "size");
        } else if (key == "placement") {
            r.placement = ReadPair(value, "placement");
            CheckReach(r.placement, "placement");
        } else if (key == "profile") {
            r.profile = CheckCutContour(ReadContour(value, "profile"), "profile");
            r.hasProfile = true;
        } else if (key == "cuts") {
            if (!value.is_array()) {
                throw BadRequest("cuts: expected a list of chisel outlines");
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::string where = "cuts[" + std::to_string(i) + "]";
                r.cuts.push_back(CheckCutContour(ReadContour(value[i], where), where));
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

// [a, b, ...], every item written by `write`.
template <typename List, typename Write>
void WriteList(std::string& out, const List& items, Write write) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "" : ", ";
        write(out, items[i]);
    }
    out += ']';
}

void WritePoint(std::string& out, Vector2 p) {
    WriteList(out, std::array{p.x, p.y}, WriteFloat);
}

void WritePoint3(std::string& out, const engine::Vector3& v) {
    WriteList(out, std::array{v.x, v.y, v.z}, WriteFloat);
}

void WriteContour(std::string& out, const Contour& c) {
    WriteList(out, c, WritePoint);
}

int Finish(const std::string& out) {
    std::cout << out;
    std::cout.flush();
    return std::cout ? 0 : 1;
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
        out += ", \"pieces\": ";
        // A cycle that cut nothing severed nothing, whatever an earlier cut left behind.
        static const std::vector<Contour> kNone;
        WriteList(out, cut ? wood.contour_DEL : kNone, WriteContour);
        out += "}";
    }
    out += r.cuts.empty() ? "]}\n" : "\n]}\n";
    return Finish(out);
}

// What mesh and blade are asked besides the request: the output's form and the exports.
struct SolidOptions {
    bool counts = false;
    std::string obj;
    std::string stl;
};

SolidOptions ReadOptions(int argc, char** argv) {
    SolidOptions o;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--counts") {
            o.counts = true;
        } else if (a == "--obj" || a == "--stl") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                throw BadRequest(a + ": expected a file name");
            }
            (a == "--obj" ? o.obj : o.stl) = argv[++i];
        } else {
            throw BadRequest("unknown option \"" + a + "\" (expected --counts, --obj FILE, --stl FILE)");
        }
    }
    return o;
}

void WriteVertices(std::string& out, const std::vector<engine::Vector3>& vertices) {
    WriteList(out, vertices, WritePoint3);
}

void WriteIndices(std::string& out, const std::vector<int>& indices) {
    WriteList(out, indices, [](std::string& o, int i) { o += std::to_string(i); });
}

// The options after the command, then the request object with every key handed to `read` (which
// throws BadRequest for one it does not know); false, with one line on standard error, on bad input.
bool ReadSolidRequest(const char* command, int argc, char** argv, SolidOptions& o,
                      const std::function<void(const std::string&, const json&)>& read) {
    try {
        o = ReadOptions(argc, argv);
        const json doc = ReadObject(std::cin);
        for (const auto& [key, value] : doc.items()) {
            read(key, value);
        }
    } catch (const BadRequest& e) {
        std::cerr << "lathe-lab " << command << ": " << e.what() << '\n';
        return false;
    }
    return true;
}

// Writes the exports that were asked for; false (with one line on standard error) when one fails.
bool Export(const char* command, const SolidOptions& o, const engine::Mesh& mesh,
            const std::vector<std::string>& groups) {
    std::string error;
    const auto failed = [&](const std::string& path) {
        std::cerr << "lathe-lab " << command << ": cannot write " << path << ": " << error << '\n';
        return false;
    };
    if (!o.obj.empty() &&
        !engine::AtomicFile::Write(o.obj, lathe::SolidExport::Obj(mesh, groups), &error)) {
        return failed(o.obj);
    }
    if (!o.stl.empty() && !engine::AtomicFile::Write(o.stl, lathe::SolidExport::Stl(mesh), &error)) {
        return failed(o.stl);
    }
    return true;
}

int RunMesh(int argc, char** argv) {
    SolidOptions o;
    Vector2 size{2.0f, 1.0f};
    Contour profile;
    bool hasProfile = false;
    const bool read = ReadSolidRequest("mesh", argc, argv, o, [&](const std::string& key, const json& value) {
        if (key == "size") {
            size = ReadSize(value);
        } else if (key == "profile") {
            profile = ReadContour(value, "profile");
            hasProfile = true;
        } else {
            throw BadRequest("unknown key \"" + key + "\" (expected size, profile)");
        }
    });
    if (!read) {
        return 2;
    }
    lathe::Wood wood;
    wood.Size = size;
    if (hasProfile) {
        wood.contour = profile;
    } else {
        wood.ContourWoodReset();
    }
    engine::Mesh mesh;
    wood.getMesh3D(wood.contour, mesh);
    if (!Export("mesh", o, mesh, {"cut", "surface"})) {
        return 1;
    }
    std::string out;
    if (o.counts) {
        out = "{\"vertex_count\": " + std::to_string(wood.vertices.size()) + ", \"triangle_counts\": [" +
              std::to_string(wood.triangles.size() / 3) + ", " +
              std::to_string(wood.trianglesTOP.size() / 3) + "]}\n";
    } else {
        out = "{\"vertices\": ";
        WriteVertices(out, wood.vertices);
        out += ",\n \"submeshes\": [";
        WriteIndices(out, wood.triangles);
        out += ", ";
        WriteIndices(out, wood.trianglesTOP);
        out += "]}\n";
    }
    return Finish(out);
}

int RunBlade(int argc, char** argv) {
    SolidOptions o;
    Vector2 size{0.5f, 2.0f};
    Contour tip;
    const bool read =
        ReadSolidRequest("blade", argc, argv, o, [&](const std::string& key, const json& value) {
            if (key == "size") {
                size = ReadSize(value);
            } else if (key == "tip") {
                tip = ReadContour(value, "tip");
            } else {
                throw BadRequest("unknown key \"" + key + "\" (expected size, tip)");
            }
        });
    if (!read) {
        return 2;
    }
    // The chisel is made as the game makes one: a template instantiated into a scene at the origin.
    engine::Runtime runtime;
    const std::shared_ptr<engine::GameObject> chisel = engine::GameObject::CreateTemplate("chisel");
    lathe::Cutter* blueprint = chisel->AddComponent<lathe::Cutter>();
    blueprint->Size = size;
    blueprint->contour = tip;
    lathe::Cutter* cutter = engine::GameObject::Instantiate(*chisel)->GetComponent<lathe::Cutter>();
    const engine::Mesh& mesh = *cutter->mesh;
    if (!Export("blade", o, mesh, {"blade"})) {
        return 1;
    }
    std::string out;
    if (o.counts) {
        out = "{\"vertex_count\": " + std::to_string(cutter->vertices.size()) +
              ", \"triangle_count\": " + std::to_string(cutter->triangles.size() / 3) + "}\n";
    } else {
        out = "{\"outline\": ";
        WriteContour(out, cutter->GetAllContour());
        out += ", \"maxY\": ";
        WriteFloat(out, cutter->maxY);
        out += ", \"GetMaxY\": ";
        WriteFloat(out, cutter->GetMaxY());
        out += ",\n \"vertices\": ";
        WriteVertices(out, cutter->vertices);
        out += ",\n \"triangles\": ";
        WriteIndices(out, cutter->triangles);
        out += "}\n";
    }
    return Finish(out);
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
    if (command == "mesh") {
        return RunMesh(argc, argv);
    }
    if (command == "blade") {
        return RunBlade(argc, argv);
    }
    std::cerr << "lathe-lab: " << (argc == 1 ? "missing command" : "unknown arguments")
              << " (see lathe-lab --help)\n";
    return 2;
}
