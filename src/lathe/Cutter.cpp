// The chisel: cutting outline, blade mesh, handle and reach.
#include "lathe/Cutter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "lathe/Angles.h"
#include "lathe/Expantions.h"

namespace lathe {

namespace {

constexpr float kFront = 0.05f;  // z of the blade's front face
constexpr float kBack = -0.05f;  // z of its back face
constexpr float kReachMargin = 0.02f;
constexpr float kLowest = -3.4028235e38f;

engine::Vector3 Front(Vector2 p) {
    return {p.x, p.y, kFront};
}
engine::Vector3 Back(Vector2 p) {
    return {p.x, p.y, kBack};
}

}  // namespace

Contour& Cutter::GetBottomCutter() {
    const float Sx = Size.x;
    const float Sy = Size.y;
    c_tmp.clear();
    c_tmp.push_back({Sx, Sy});
    c_tmp.push_back({Sx, 0.0f});
    c_tmp.push_back({-Sx, 0.0f});
    c_tmp.push_back({-Sx, Sy});
    return c_tmp;
}

Contour& Cutter::GetAllContour() {
    GetBottomCutter();
    const engine::Vector3 world = transform()->position();
    const Vector2 o{world.x, world.y};
    all_contour.clear();
    all_contour.push_back(c_tmp[2] + o);
    all_contour.push_back(c_tmp[3] + o);
    for (const Vector2 p : contour) {
        all_contour.push_back(p + o);
    }
    all_contour.push_back(c_tmp[0] + o);
    all_contour.push_back(c_tmp[1] + o);
    if (!Expantions::HasСlockwise(all_contour)) {
        std::reverse(all_contour.begin(), all_contour.end());
    }
    return all_contour;
}

float Cutter::GetMaxY() const {
    return maxY - kReachMargin;
}

void Cutter::Awake() {
    GetAllContour();
    if (chiselPrefab) {
        engine::Transform* self = transform();
        engine::GameObject::Instantiate(*chiselPrefab, self->position(),
                                        engine::Quaternion::Euler(0.0f, 0.0f, 180.0f), self);
    }
    Build3D();
    float highest = kLowest;
    for (const Vector2 p : all_contour) {
        if (p.y > highest) {
            highest = p.y;
        }
    }
    maxY = highest - transform()->position().y;
}

void Cutter::Report(nlohmann::json& entry) const {
    entry["maxY"] = maxY;
    nlohmann::json outline = nlohmann::json::array();
    for (const Vector2 p : all_contour) {
        outline.push_back({p.x, p.y});
    }
    entry["outline"] = std::move(outline);
}

void Cutter::MakeMesh(int id0, int id1, int id2) {
    triangles.push_back(id0);
    triangles.push_back(id2);
    triangles.push_back(id1);
}

void Cutter::MakeMesh(int id0, int id1, int id2, int id3) {
    MakeMesh(id0, id1, id2);
    MakeMesh(id0, id2, id3);
}

// The back face's tip outline: every tip point moved by half the body's half width along its
// corner's bisector, and the corner angles that decide where the bevel gets hard edges.
void Cutter::Inset() {
    const float h = Size.x * 0.5f;
    const std::size_t n = contour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 C = contour[i];
        const Vector2 P = i == 0 ? c_tmp[3] : contour[i - 1];
        const Vector2 Q = i == n - 1 ? c_tmp[0] : contour[i + 1];
        const Vector2 a = P - C;
        const Vector2 b = Q - C;
        const float theta = Angles::Between(a, b);
        angle3D.push_back(theta);
        float turn = a.x * b.y - a.y * b.x > 0.0f ? theta / 2.0f : 360.0f - theta / 2.0f;
        if ((P.y + Q.y) / 2.0f > C.y) {
            turn -= 180.0f;
        }
        const Vector2 u = Angles::Normalize(a);
        contourMin3D.push_back(C + Angles::Rotate({h * u.x, h * u.y}, turn));
    }
}

void Cutter::Build3D() {
    if (!mesh) {
        engine::GameObject* self = gameObject();
        mesh = self->AddComponent<engine::MeshFilter>()->sharedMesh();
        self->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(MaterialChisel);
    }
    contourMin3D.clear();
    angle3D.clear();
    Inset();
    vertices.clear();
    triangles.clear();

    const float Sx = Size.x;
    const float Sy = Size.y;
    const float h = Sx * 0.5f;
    const Vector2 B0 = c_tmp[0];
    const Vector2 B1 = c_tmp[1];
    const Vector2 B2 = c_tmp[2];
    const Vector2 B3 = c_tmp[3];
    const int n = static_cast<int>(contour.size());
    auto T = [this](int k) { return contour[static_cast<std::size_t>(k)]; };
    auto I = [this](int k) { return contourMin3D[static_cast<std::size_t>(k)]; };
    auto count = [this] { return static_cast<int>(vertices.size()); };

    const Vector2 r1 = Angles::Normalize(Angles::Rotate({0.0f, -1.0f}, -45.0f));
    const Vector2 r2 = Angles::Normalize(Angles::Rotate({0.0f, -1.0f}, 45.0f));
    const Vector2 K_TR = B0 + Vector2{h * r1.x, h * r1.y};
    const Vector2 K_TL = B3 + Vector2{h * r2.x, h * r2.y};
    const Vector2 K_BR{Sx - h, 0.0f};
    const Vector2 K_BL{-Sx + h, 0.0f};
    const float backTop = Sy + h * r1.y;

    // Front body.
    vertices.push_back(Front(B0));
    vertices.push_back(Front(B1));
    vertices.push_back(Front(B2));
    vertices.push_back(Front(B3));
    MakeMesh(0, 1, 2, 3);

    // Front tip strip: every tip point above its foot on the body's top edge; the top corners are
    // the feet of the first and the last tip point. Where the outline turns the other way between
    // such a corner and the next tip point, that end quad folds over and half of it faces backwards:
    // tips are drawn to avoid that (the chisel list is checked for it), the rule stays.
    for (int k = 0; k < n; ++k) {
        if (0 < k && k < n - 1) {
            vertices.push_back(Front({T(k).x, Sy}));
        }
        vertices.push_back(Front(T(k)));
        const int j = 2 * k;
        if (n == 1) {
            MakeMesh(0, 3, count() - 1);
        } else if (n == 2) {
            if (k == 1) {
                MakeMesh(0, 3, count() - 2, count() - 1);
            }
        } else if (1 <= k && k <= n - 2) {
            MakeMesh(j + 1, j + 2, j + 4, j + 3);
        } else if (k == n - 1) {
            MakeMesh(j + 1, j + 2, j + 3, 0);
        }
    }

    // Bottom face.
    const int m = count();
    vertices.push_back(Front(B1));
    vertices.push_back(Front(B2));
    vertices.push_back(Back(K_BR));
    vertices.push_back(Back(K_BL));
    MakeMesh(m + 1, m, m + 2, m + 3);

    // Side faces.
    const int p = count();
    vertices.push_back(Front(B0));
    vertices.push_back(Front(B1));
    vertices.push_back(Front(B2));
    vertices.push_back(Front(B3));
    vertices.push_back(Back(K_TR));
    vertices.push_back(Back(K_BR));
    vertices.push_back(Back(K_BL));
    vertices.push_back(Back(K_TL));
    MakeMesh(p + 4, p + 5, p + 1, p);
    MakeMesh(p + 3, p + 2, p + 6, p + 7);

    if (n == 0) {
        // Flat top.
        const int q = count();
        vertices.push_back(Front(B0));
        vertices.push_back(Front(B3));
        vertices.push_back(Back(K_TR));
        vertices.push_back(Back(K_TL));
        MakeMesh(q, q + 1, q + 3, q + 2);
    } else {
        // Bevel from the front outline down to the inset back outline, left corner to right corner,
        // edge by edge: a front point and the back point it runs down to.
        auto Edge = [this](Vector2 front, Vector2 back) {
            vertices.push_back(Front(front));
            vertices.push_back(Back(back));
        };
        const float alphaL = std::fabs(Angles::Between(T(0) - B3, B2 - B3));
        if (alphaL <= minAngle) {
            Edge(B3, K_TL);
        }
        Edge(T(0), I(0));
        int c = count();
        if (alphaL <= minAngle) {
            MakeMesh(c - 4, c - 3, c - 1, c - 2);
        } else {
            MakeMesh(p + 3, p + 7, c - 1, c - 2);
        }
        for (int k = 0; k + 1 < n; ++k) {
            if (std::fabs(angle3D[static_cast<std::size_t>(k)]) <= minAngle) {
                Edge(T(k), I(k));
            }
            Edge(T(k + 1), I(k + 1));
            c = count();
            MakeMesh(c - 4, c - 3, c - 1, c - 2);
        }
        if (std::fabs(angle3D[static_cast<std::size_t>(n - 1)]) <= minAngle) {
            Edge(T(n - 1), I(n - 1));
        }
        const float alphaR = std::fabs(Angles::Between(T(n - 1) - B0, B1 - B0));
        if (alphaR <= minAngle) {
            Edge(B0, K_TR);
            c = count();
            MakeMesh(c - 4, c - 3, c - 1, c - 2);
        } else {
            c = count();
            MakeMesh(p + 4, p, c - 2, c - 1);
        }
    }

    // Back body.
    const int r = count();
    vertices.push_back(Back(K_TR));
    vertices.push_back(Back(K_BR));
    vertices.push_back(Back(K_BL));
    vertices.push_back(Back(K_TL));
    MakeMesh(r + 3, r + 2, r + 1, r);

    // Back tip strip, on the back face's top edge.
    for (int l = 0; l < n; ++l) {
        if (0 < l && l < n - 1) {
            vertices.push_back(Back({I(l).x, backTop}));
        }
        vertices.push_back(Back(I(l)));
        const int k = 2 * l;
        if (n == 1) {
            MakeMesh(r + 3, r, count() - 1);
        } else if (n == 2) {
            if (l == 1) {
                MakeMesh(r + 3, r, count() - 1, count() - 2);
            }
        } else if (1 <= l && l <= n - 2) {
            MakeMesh(r + k + 3, r + k + 4, r + k + 2, r + k + 1);
        } else if (l == n - 1) {
            MakeMesh(r, r + k + 3, r + k + 2, r + k + 1);
        }
    }

    mesh->Clear();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles, 0);
    mesh->RecalculateNormals();
}

}  // namespace lathe
