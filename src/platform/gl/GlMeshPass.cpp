/*
 * Draws one camera pass of meshes with a program chosen per surface. The constructor builds the
 * full-lighting programs, while Program builds the cheaper ones when first asked for. Draw first
 * gives the camera and light uniforms to the programs it may use, then gathers the meshes that
 * have buffers, then draws them in queue order. The caller's afterOpaque callback runs in between,
 * before the first blended mesh or at the end if there is none.
 */
#include "platform/gl/GlMeshPass.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/GlShaderSources.h"

namespace platform {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

// The clamp keeps std::pow from returning NaN for a negative channel; 0.5 becomes about 0.218.
float ToLinear(float c) {
    return std::pow(std::max(c, 0.0f), 2.2f);
}

// The scale multiplies after the curve, so doubling an intensity doubles the linear light.
Vector3 Linear(const Color& c, float scale) {
    return {ToLinear(c.r) * scale, ToLinear(c.g) * scale, ToLinear(c.b) * scale};
}

// Upper-left 3x3 of the inverse transpose, column-major, for transforming normals.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // Under a non-uniform scale the plain model matrix would tilt normals off their surface; a
    // scale of (2, 1, 1) gives the diagonal (0.5, 1, 1) here.
    Matrix4x4 it = model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = it.at(r, c);
}

// Draw uses just the sign: a scale of (-1, 1, 1) gives -1, a mirrored mesh.
float Determinant3(const Matrix4x4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// The result indexes lit_ and is compiled in as LIT_KIND. Kind 4 lies past kCheapKinds, so Program
// returns its full version even when cheap is set.
int LitKind(engine::ShaderKind k) {
    switch (k) {
        case engine::ShaderKind::WoodOuter:
            return 1;
        case engine::ShaderKind::WoodInner:
            return 2;
        case engine::ShaderKind::Metal:
            return 3;
        case engine::ShaderKind::Unlit:
        case engine::ShaderKind::Sprite:
        case engine::ShaderKind::UI:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

// The first failed build ends the loop and leaves ok_ false. The prefix goes ahead of the define
// because GLSL wants its version line first.
GlMeshPass::GlMeshPass(const std::string& prefix, GlMeshCache& meshes) : prefix_(prefix), meshes_(meshes) {
    for (int k = 0; k < kLitKinds && ok_; ++k)
        ok_ = lit_[k].Build(
            "lit " + std::to_string(k),
            prefix + "#define LIT_KIND " + std::to_string(k) + "\n" + GlShaderSources::LitCommon(),
            GlShaderSources::LitVertex(), GlShaderSources::LitFragment());
}

bool GlMeshPass::SharpReflections(engine::ShaderKind kind, float glossiness, float metallic) {
    return kind == engine::ShaderKind::Metal || glossiness >= 0.5f || metallic >= 0.25f;
}

GlProgram& GlMeshPass::Program(int kind, bool cheap, bool sharp) {
    if (!cheap || kind >= kCheapKinds)
        return lit_[kind];
    const int s = sharp ? 1 : 0;
    // Marked as tried before building, so a program that fails to build is not compiled again on
    // every later draw.
    if (!cheapTried_[kind][s]) {
        cheapTried_[kind][s] = true;
        std::string defines = "#define LIT_KIND " + std::to_string(kind) + "\n#define LIT_CHEAP\n";
        if (sharp)
            defines += "#define LIT_SHARP\n";
        cheapBuilt_[kind][s] =
            cheap_[kind][s].Build("cheap lit " + std::to_string(kind) + (sharp ? " sharp" : ""),
                                  prefix_ + defines + GlShaderSources::LitCommon(),
                                  GlShaderSources::LitVertex(), GlShaderSources::LitFragment());
    }
    // Should it not build, the full lighting stands in.
    return cheapBuilt_[kind][s] ? cheap_[kind][s] : lit_[kind];
}

// When flags is not empty it needs an entry for each mesh in pass.meshes, since it is indexed by
// the mesh's place there.
void GlMeshPass::Draw(const engine::RenderQueue::Pass& pass, const engine::RenderQueue::KeyLight& light,
                      GlSceneState& state, bool cheap, const std::function<void()>& afterOpaque,
                      std::span<const std::uint8_t> flags, bool drawFlagged) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // The key light shines along its forward axis; without one, a warm key from the upper left front.
    Vector3 keyDir{-0.45f, 0.75f, -0.5f};
    Vector3 fillDir{0.75f, 0.15f, -0.45f};
    Color keyC{1.0f, 0.93f, 0.82f, 1.0f}, fillC{0.55f, 0.62f, 0.75f, 1.0f}, amb{0.32f, 0.28f, 0.26f, 1.0f};
    float keyI = 1.0f, fillI = 0.35f;
    if (light.present) {
        Vector3 f = light.forward;
        // Light travels along forward, while the shaders get the direction towards the light. With
        // forward (0.45, -0.75, 0.5) the key is (-0.45, 0.75, -0.5) and the fill, before
        // normalizing, (0.45, 0.25, -0.5): x mirrored, z shared.
        keyDir = -f;
        // The fill comes from the other side, level with the subject.
        fillDir = Vector3{f.x, 0.25f, keyDir.z}.normalized();
        keyC = light.color;
        keyI = light.intensity;
        fillC = light.fillColor;
        fillI = light.fillIntensity;
        amb = light.ambientColor;
    }
    keyDir = keyDir.normalized();
    fillDir = fillDir.normalized();
    const Matrix4x4& viewProj = pass.view.viewProj;
    const Vector3 camPos = pass.view.position;
    Vector3 kc = Linear(keyC, keyI * 3.0f), fc = Linear(fillC, fillI * 3.0f), ac = Linear(amb, 1.0f);
    // The full lighting's programs, and the cheaper one's that this pass's surfaces draw with.
    programs_.clear();
    // Uniform values belong to a program, so each one the draw loop can pick must be set here. The
    // full ones are always included, which covers Program falling back to them.
    for (GlProgram& p : lit_)
        programs_.push_back(&p);
    if (cheap)
        for (const engine::RenderQueue::Surface& m : pass.surfaces) {
            GlProgram& p =
                Program(LitKind(m.shader), true, SharpReflections(m.shader, m.glossiness, m.metallic));
            // Many surfaces share a program; the search keeps its uniforms from being uploaded
            // once per surface.
            if (std::find(programs_.begin(), programs_.end(), &p) == programs_.end())
                programs_.push_back(&p);
        }
    for (GlProgram* program : programs_) {
        GlProgram& p = *program;
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, &viewProj.m[0][0]);
        glUniform3f(p.Uniform("uCamPos"), camPos.x, camPos.y, camPos.z);
        glUniform3f(p.Uniform("uKeyDir"), keyDir.x, keyDir.y, keyDir.z);
        glUniform3f(p.Uniform("uKeyColor"), kc.x, kc.y, kc.z);
        glUniform3f(p.Uniform("uFillDir"), fillDir.x, fillDir.y, fillDir.z);
        glUniform3f(p.Uniform("uFillColor"), fc.x, fc.y, fc.z);
        glUniform3f(p.Uniform("uAmbient"), ac.x, ac.y, ac.z);
    }

    drawn_.clear();
    for (std::size_t i = 0; i < pass.meshes.size(); ++i) {
        const engine::RenderQueue::MeshItem& item = pass.meshes[i];
        if (!flags.empty() && (flags[i] != 0) != drawFlagged)
            continue;
        if (const GlMeshCache::Entry* e = meshes_.Get(item.mesh))
            drawn_.emplace_back(&item, e);
    }

    GlProgram* current = nullptr;
    bool opaqueDone = false;
    // The callback may change GL state and the bound program, so depth and culling are set again
    // and current is cleared, which makes the next surface call Use.
    auto finishOpaque = [&] {
        opaqueDone = true;
        afterOpaque();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        current = nullptr;
    };
    // With nothing to draw, the scene state stays as the caller passed it.
    if (!drawn_.empty()) {
        state.cameraDrew = true;
        state.uniform = false;
        state.depthClear = false;
    }
    for (const auto& [item, e] : drawn_) {
        // Relies on the queue placing blended meshes last; opaqueDone keeps the callback to one
        // run per Draw.
        if (item->blended && !opaqueDone)
            finishOpaque();
        float nm[9];
        NormalMatrix(item->model, nm);
        // A mirroring transform turns the winding over.
        glFrontFace(Determinant3(item->model) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(e->vao);
        GlProgram* placed = nullptr;  // the program this piece's transform was given to
        for (std::size_t s = 0; s < e->subMeshes.size(); ++s) {
            const auto& sm = e->subMeshes[s];
            if (sm.count == 0)
                continue;
            // Sub-meshes beyond the last surface reuse it: with 2 surfaces, sub-meshes 0, 1, 2, 3
            // take surfaces 0, 1, 1, 1.
            const engine::RenderQueue::Surface& m =
                pass.surfaces[item->firstSurface + std::min<std::size_t>(s, item->surfaceCount - 1)];
            // Blending is chosen per sub-mesh, so a blended mesh can still have solid parts.
            if (m.color.a < 0.999f) {
                glEnable(GL_BLEND);
                // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 leaves 0.75,
                // where GL_SRC_ALPHA would leave 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            GlProgram& p =
                Program(LitKind(m.shader), cheap, SharpReflections(m.shader, m.glossiness, m.metallic));
            if (&p != current) {
                p.Use();
                current = &p;
            }
            // The transform is sent again whenever the program changes within a mesh, because the
            // other program may still hold an earlier mesh's matrices.
            if (&p != placed) {
                glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, &item->model.m[0][0]);
                glUniformMatrix3fv(p.Uniform("uNormalMat"), 1, GL_FALSE, nm);
                placed = &p;
            }
            glUniform4f(p.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
            Vector3 tint = Linear(m.color, 1.0f);
            glUniform3f(p.Uniform("uTint"), tint.x, tint.y, tint.z);
            glUniform1f(p.Uniform("uGloss"), m.glossiness);
            glUniform1f(p.Uniform("uMetal"), m.metallic);
            // The last argument is a byte offset into the index buffer: first = 6 becomes 24.
            glDrawElements(
                GL_TRIANGLES, sm.count, GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<std::size_t>(sm.first) * sizeof(std::uint32_t)));
        }
    }
    glBindVertexArray(0);
    glFrontFace(GL_CW);
    // Without a blended mesh the loop never reached the callback, so it runs here, even for an
    // empty pass.
    if (!opaqueDone)
        finishOpaque();
    // The last sub-mesh or the callback may have left blending on.
    glDisable(GL_BLEND);
}

}  // namespace platform
