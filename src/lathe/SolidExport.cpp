/*
 * Turns an engine mesh into the text of an OBJ file and its material library, or into the bytes of
 * a binary STL, all in memory. The text formats build their number lines through Line and Float,
 * the binary one through PutFloat and Put32. Stl and Finite share FacetNormal, so the check covers
 * the same facet normals that get written. No writer calls Finite itself: a caller that needs
 * finite output asks it first.
 */
#include "lathe/SolidExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace lathe {

namespace {

// Nine significant digits are enough to read a finite float back unchanged, and the longest such
// text, about 15 characters, fits the buffer.
void Float(std::string& out, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    out += buf;
}

// One OBJ line of three numbers: "<tag> x y z".
void Line(std::string& out, const char* tag, const engine::Vector3& v) {
    out += tag;
    for (const float c : {v.x, v.y, v.z}) {
        out += ' ';
        Float(out, c);
    }
    out += '\n';
}

// Here t counts triangles, not indices: triangle 2 reads tris[6] to tris[8]. Swapping two corners
// would flip the normal.
engine::Vector3 FacetNormal(const std::vector<engine::Vector3>& v, const std::vector<int>& tris,
                            std::size_t t) {
    const engine::Vector3 a = v[static_cast<std::size_t>(tris[3 * t])];
    const engine::Vector3 b = v[static_cast<std::size_t>(tris[3 * t + 1])];
    const engine::Vector3 c = v[static_cast<std::size_t>(tris[3 * t + 2])];
    return engine::Vector3::Cross(b - a, c - a).normalized();
}

bool FiniteVector(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Shifting makes the result independent of the host's byte order: 0x01020304 goes out as 04 03 02
// 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));  // little-endian, as the format asks
    }
}

void PutFloat(std::vector<std::uint8_t>& out, float v) {
    std::uint32_t bits;
    // Copies the bit pattern, where a cast would convert the number: 1.0f goes out as 0x3F800000,
    // not as 1.
    std::memcpy(&bits, &v, sizeof bits);
    Put32(out, bits);
}

}  // namespace

std::string SolidExport::Obj(const engine::Mesh& mesh, const std::vector<std::string>& groupNames,
                             const std::string& materialLibrary) {
    std::string out = "# Turnery lathe-lab solid\n";
    if (!materialLibrary.empty())
        out += "mtllib " + materialLibrary + '\n';
    for (const engine::Vector3& v : mesh.vertices()) {
        Line(out, "v", v);
    }
    // Faces use one index for both position and normal, so the counts must match; otherwise the
    // normals are left out and faces list positions alone.
    const bool normals = mesh.normals().size() == mesh.vertices().size();
    if (normals) {
        for (const engine::Vector3& n : mesh.normals()) {
            Line(out, "vn", n);
        }
    }
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int>& tris = mesh.GetTriangles(s);
        const std::size_t k = static_cast<std::size_t>(s);
        // A sub-mesh beyond groupNames still gets a name: with two names, sub-mesh 2 becomes
        // "part2". The name doubles as the material's, so the names given to Mtl must match.
        const std::string group = k < groupNames.size() ? groupNames[k] : "part" + std::to_string(s);
        out += "g " + group + '\n';
        if (!materialLibrary.empty())
            out += "usemtl " + group + '\n';
        // One or two indices left over at the end make no face.
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            out += 'f';
            for (std::size_t c = 0; c < 3; ++c) {
                const std::string i = std::to_string(tris[t + c] + 1);
                out += ' ' + i;
                if (normals) {
                    out += "//" + i;
                }
            }
            out += '\n';
        }
    }
    return out;
}

std::string SolidExport::Mtl(const std::vector<Finish>& finishes) {
    std::string out = "# Turnery turned piece finish\n";
    for (const Finish& f : finishes) {
        const float metal = std::clamp(f.metallic, 0.0f, 1.0f);
        const float smooth = std::clamp(f.smoothness, 0.0f, 1.0f);
        // Metal takes its colour into the highlight and leaves little diffuse light; lacquer keeps a
        // white highlight.
        const engine::Vector3 base{f.color.r, f.color.g, f.color.b};
        // Full metal keeps 30 % of the colour as diffuse light.
        const engine::Vector3 diffuse = base * (1.0f - 0.7f * metal);
        const engine::Vector3 white{1.0f, 1.0f, 1.0f};
        // Without metal the highlight is 4 % white, scaled by 0.3 to 1 with smoothness: 0.5 gives
        // 0.04 * 0.65 = 0.026.
        const engine::Vector3 specular =
            (white * 0.04f * (1.0f - metal) + base * metal) * (0.3f + 0.7f * smooth);
        out += "\nnewmtl " + f.name + '\n';
        Line(out, "Ka", diffuse * 0.2f);
        Line(out, "Kd", diffuse);
        Line(out, "Ks", specular);
        out += "Ns ";
        // The square keeps middling finishes broad: smoothness 0, 0.5 and 1 give exponents 4, 253
        // and 1000.
        Float(out, 4.0f + 996.0f * smooth * smooth);
        out += "\nd 1\nillum 2\n";
    }
    return out;
}

std::vector<std::uint8_t> SolidExport::Stl(const engine::Mesh& mesh) {
    const std::vector<int> tris = mesh.triangles();
    const std::vector<engine::Vector3>& v = mesh.vertices();
    std::vector<std::uint8_t> out(80, 0);
    const char header[] = "Turnery lathe-lab solid";
    // Copied without its closing zero. The text must fit the 80 bytes and not begin with "solid",
    // which many readers take as the mark of a text STL.
    std::memcpy(out.data(), header, sizeof header - 1);
    const std::size_t count = tris.size() / 3;
    // 84 is the header plus the four-byte count; 50 is twelve floats (48 bytes) plus the two
    // attribute bytes.
    out.reserve(84 + 50 * count);
    Put32(out, static_cast<std::uint32_t>(count));
    for (std::size_t t = 0; t < count; ++t) {
        const engine::Vector3 n = FacetNormal(v, tris, t);
        const engine::Vector3 a = v[static_cast<std::size_t>(tris[3 * t])];
        const engine::Vector3 b = v[static_cast<std::size_t>(tris[3 * t + 1])];
        const engine::Vector3 c = v[static_cast<std::size_t>(tris[3 * t + 2])];
        for (const engine::Vector3& p : {n, a, b, c}) {
            PutFloat(out, p.x);
            PutFloat(out, p.y);
            PutFloat(out, p.z);
        }
        out.push_back(0);  // attribute byte count
        out.push_back(0);
    }
    return out;
}

bool SolidExport::Finite(const engine::Mesh& mesh) {
    const std::vector<engine::Vector3>& v = mesh.vertices();
    const std::vector<int> tris = mesh.triangles();
    return std::all_of(v.begin(), v.end(), FiniteVector) &&
           std::all_of(mesh.normals().begin(), mesh.normals().end(), FiniteVector) && [&] {
               // Finite corners can still overflow here: edges of 1e20 multiply to 1e40, beyond
               // the float limit of about 3.4e38.
               for (std::size_t t = 0; t < tris.size() / 3; ++t)
                   if (!FiniteVector(FacetNormal(v, tris, t)))
                       return false;
               return true;
           }();
}

}  // namespace lathe
