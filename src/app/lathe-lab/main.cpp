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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "LabRequest.h"
#include "engine/AtomicFile.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Printable.h"
#include "engine/Runtime.h"
#include "lathe/Contour.h"
#include "lathe/Cutter.h"
#include "lathe/SolidExport.h"
#include "lathe/Wood.h"
#include "lathe/WoodProfile.h"

namespace {

using lathe::Contour;
using lathe::Vector2;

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
    "Bad input: one line on standard error, exit status 2 (so is a mesh or blade whose numbers\n"
    "overflow 32-bit floats; nothing is written then). A file that cannot be written: one line,\n"
    "exit status 1.\n";

using BadRequest = lathe_lab::LabRequest::Bad;

// Standard input up to the request cap; a longer input is refused before more of it is kept.
std::string ReadAll(std::istream& in) {
    std::string text;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > lathe_lab::LabRequest::kMaxBytes)
            throw BadRequest("the request is longer than " +
                             std::to_string(lathe_lab::LabRequest::kMaxBytes >> 20) + " MiB");
    }
    return text;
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
    lathe_lab::LabRequest::Cut r;
    try {
        r = lathe_lab::LabRequest::ReadCut(ReadAll(std::cin));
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
            throw BadRequest("unknown option \"" + engine::Printable(a) +
                             "\" (expected --counts, --obj FILE, --stl FILE)");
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

// The options after the command, then the request read by `read`; false, with one line on standard
// error, on bad input.
template <typename Request>
bool ReadSolidRequest(const char* command, int argc, char** argv, SolidOptions& o, Request& request,
                      Request (*read)(std::string_view)) {
    try {
        o = ReadOptions(argc, argv);
        request = read(ReadAll(std::cin));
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
        std::cerr << "lathe-lab " << command << ": cannot write " << engine::Printable(path) << ": "
                  << engine::Printable(error, 1000) << '\n';
        return false;
    };
    // Both files as one: a target that cannot be written (a folder, say) leaves the other unwritten too.
    std::vector<engine::AtomicFile::Part> parts;
    if (!o.obj.empty()) {
        const std::string obj = lathe::SolidExport::Obj(mesh, groups);
        parts.push_back({o.obj, {obj.begin(), obj.end()}});
    }
    if (!o.stl.empty())
        parts.push_back({o.stl, lathe::SolidExport::Stl(mesh)});
    if (parts.empty() || engine::AtomicFile::WriteAll(parts, &error))
        return true;
    const bool stlFailed = parts.size() == 2 && error.find(o.stl) != std::string::npos;
    return failed(stlFailed ? o.stl : parts.front().path);
}

// Coordinates near the float range overflow in the solid's arithmetic (a tip at 1e20 has no length
// that squares); such a result is refused like bad input rather than written with nan in it.
bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int NotFinite(const char* command) {
    std::cerr << "lathe-lab " << command
              << ": the result is not finite as 32-bit floats (coordinates too large); nothing written\n";
    return 2;
}

int RunMesh(int argc, char** argv) {
    SolidOptions o;
    lathe_lab::LabRequest::Mesh r;
    if (!ReadSolidRequest("mesh", argc, argv, o, r, lathe_lab::LabRequest::ReadMesh)) {
        return 2;
    }
    lathe::Wood wood;
    wood.Size = r.size;
    if (r.hasProfile) {
        wood.contour = r.profile;
    } else {
        wood.ContourWoodReset();
    }
    engine::Mesh mesh;
    wood.getMesh3D(wood.contour, mesh);
    if (!lathe::SolidExport::Finite(mesh) ||
        !std::all_of(wood.vertices.begin(), wood.vertices.end(), Finite)) {
        return NotFinite("mesh");
    }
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
    lathe_lab::LabRequest::Blade r;
    if (!ReadSolidRequest("blade", argc, argv, o, r, lathe_lab::LabRequest::ReadBlade)) {
        return 2;
    }
    // The chisel is made as the game makes one: a template instantiated into a scene at the origin.
    engine::Runtime runtime;
    const std::shared_ptr<engine::GameObject> chisel = engine::GameObject::CreateTemplate("chisel");
    lathe::Cutter* blueprint = chisel->AddComponent<lathe::Cutter>();
    blueprint->Size = r.size;
    blueprint->contour = r.tip;
    lathe::Cutter* cutter = engine::GameObject::Instantiate(*chisel)->GetComponent<lathe::Cutter>();
    const engine::Mesh& mesh = *cutter->mesh;
    const Contour& outline = cutter->GetAllContour();
    if (!lathe::SolidExport::Finite(mesh) ||
        !std::all_of(cutter->vertices.begin(), cutter->vertices.end(), Finite) ||
        !std::all_of(outline.begin(), outline.end(), lathe::IsFinite) || !std::isfinite(cutter->maxY) ||
        !std::isfinite(cutter->GetMaxY())) {
        return NotFinite("blade");
    }
    if (!Export("blade", o, mesh, {"blade"})) {
        return 1;
    }
    std::string out;
    if (o.counts) {
        out = "{\"vertex_count\": " + std::to_string(cutter->vertices.size()) +
              ", \"triangle_count\": " + std::to_string(cutter->triangles.size() / 3) + "}\n";
    } else {
        out = "{\"outline\": ";
        WriteContour(out, outline);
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
