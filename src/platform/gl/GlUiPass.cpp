#include "platform/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/GlShaderSources.h"

namespace platform {

GlUiPass::GlUiPass(const std::string& prefix, GlTextureCache& textures) : textures_(textures) {
    ok_ = ui_[0].Build("ui", prefix, GlShaderSources::UiVertex(), GlShaderSources::UiFragment()) &&
          ui_[1].Build("ui textured", prefix + "#define UI_TEXTURED 1\n", GlShaderSources::UiVertex(),
                       GlShaderSources::UiFragment()) &&
          ui_[2].Build("ui flat", prefix + "#define UI_FLAT 1\n", GlShaderSources::UiVertex(),
                       GlShaderSources::UiFragment()) &&
          ui_[3].Build("ui plain textured", prefix + "#define UI_TEXTURED 1\n#define UI_PLAIN 1\n",
                       GlShaderSources::UiVertex(), GlShaderSources::UiFragment());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(static_cast<std::size_t>(i) * 2 * sizeof(float)));
    }
    glBindVertexArray(0);
}

GlUiPass::~GlUiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

namespace {

// A textured command that shows its texture as it is inside its rectangle.
bool PlainTextured(const engine::UIDrawCommand& c) {
    return c.texture && c.cornerRadius <= 0.0f && c.outlineWidth <= 0.0f && c.rotationDegrees == 0.0f &&
           c.softness <= 1.0f;
}

}  // namespace

GlPixelBox GlUiPass::ClipBox(const engine::Rect& clip) {
    const int x = static_cast<int>(std::floor(clip.x)), y = static_cast<int>(std::floor(clip.y));
    return {x, y, x + static_cast<int>(std::ceil(clip.width)), y + static_cast<int>(std::ceil(clip.height))};
}

GlPixelBox GlUiPass::UniformInside(const engine::UIDrawCommand& c) {
    if (c.texture || c.color.a < 0.999f || c.rotationDegrees != 0.0f || c.rect.width <= 0.0f ||
        c.rect.height <= 0.0f)
        return {};
    // The pixels whose centres lie clear of the soft edge and the outline, and at least the corners'
    // radius from every side (within that the corners round nothing): the shader gives them the fill
    // colour as it is.
    const float inset = std::max(std::max(0.0f, c.cornerRadius),
                                 std::max(0.0f, c.softness) * 0.5f + std::max(0.0f, c.outlineWidth));
    constexpr float kSlack = 1e-3f;
    GlPixelBox box{static_cast<int>(std::ceil(c.rect.x + inset - 0.5f - kSlack)),
                   static_cast<int>(std::ceil(c.rect.y + inset - 0.5f - kSlack)),
                   static_cast<int>(std::floor(c.rect.xMax() - inset - 0.5f + kSlack)) + 1,
                   static_cast<int>(std::floor(c.rect.yMax() - inset - 0.5f + kSlack)) + 1};
    if (c.clipped)
        box = box.Intersect(ClipBox(c.clip));
    return box.empty() ? GlPixelBox{} : box;
}

GlPixelBox GlUiPass::Bounds(const engine::UIDrawCommand& c) {
    if (c.rect.width <= 0.0f || c.rect.height <= 0.0f ||
        (c.clipped && (c.clip.width <= 0.0f || c.clip.height <= 0.0f)))
        return {};
    const float pad = std::max(1.0f, c.softness) + 1.0f;
    const float hw = c.rect.width * 0.5f + pad, hh = c.rect.height * 0.5f + pad;
    const engine::Vector2 ctr = c.rect.center();
    engine::Rect r{ctr.x - hw, ctr.y - hh, hw * 2.0f, hh * 2.0f};
    if (c.rotationDegrees != 0.0f) {
        const float a = c.rotationDegrees * 3.14159265f / 180.0f;
        const float ca = std::abs(std::cos(a)), sa = std::abs(std::sin(a));
        const float rw = hw * ca + hh * sa, rh = hw * sa + hh * ca;
        r = {ctr.x - rw, ctr.y - rh, rw * 2.0f, rh * 2.0f};
    }
    GlPixelBox box = GlPixelBox::Around(r);
    if (c.clipped)
        box = box.Intersect(ClipBox(c.clip));
    return box;
}

GlPixelBox GlUiPass::OpaqueInside(const engine::UIDrawCommand& c) {
    if (c.outlineWidth > 0.0f && c.outlineColor.a < 0.999f)
        return UniformInside(c);
    // An opaque outline or none: opaque wherever the shape is whole, clear of the soft edge and at
    // least the corners' radius from every side.
    engine::UIDrawCommand filled = c;
    filled.outlineWidth = 0.0f;
    return UniformInside(filled);
}

void GlUiPass::Draw(const std::vector<engine::UIDrawCommand>& commands, int width, int height,
                    const GlPixelBox* region) {
    if (commands.empty())
        return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GlProgram& p : ui_) {
        p.Use();
        glUniform2f(p.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(p.Uniform("uTex"), 0);
    }
    GlProgram* current = nullptr;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glActiveTexture(GL_TEXTURE0);
    if (region) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(region->x0, region->y0, region->x1 - region->x0, region->y1 - region->y0);
    }
    for (const engine::UIDrawCommand& c : commands) {
        if (c.rect.width <= 0.0f || c.rect.height <= 0.0f)
            continue;
        if (region) {
            const GlPixelBox b = Bounds(c);
            if (!b.Overlaps(*region))
                continue;
            const GlPixelBox s = c.clipped ? region->Intersect(ClipBox(c.clip)) : *region;
            glScissor(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0);
        } else if (c.clipped) {
            if (c.clip.width <= 0.0f || c.clip.height <= 0.0f)
                continue;
            const GlPixelBox s = ClipBox(c.clip);
            glEnable(GL_SCISSOR_TEST);
            glScissor(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Half a pixel of margin around the rectangle so the soft edge is not cut.
        float pad = std::max(1.0f, c.softness);
        float hw = c.rect.width * 0.5f, hh = c.rect.height * 0.5f;
        engine::Vector2 ctr = c.rect.center();
        float a = -c.rotationDegrees * 3.14159265f / 180.0f;  // clockwise on screen
        float ca = std::cos(a), sa = std::sin(a);
        float ex = hw + pad, ey = hh + pad;
        float du = c.uv.width / c.rect.width, dv = c.uv.height / c.rect.height;
        auto corner = [&](float lx, float ly) {
            return UiVertex{ctr.x + lx * ca - ly * sa, ctr.y + lx * sa + ly * ca, lx, ly,
                            c.uv.x + (lx + hw) * du,   c.uv.y + (ly + hh) * dv};
        };
        // Quads (x0, y0)-(x1, y1) in the rectangle's own pixels, two triangles each.
        UiVertex v[48];
        int count = 0;
        auto quadAt = [&](float x0, float y0, float x1, float y1) {
            v[count++] = corner(x0, y0);
            v[count++] = corner(x1, y0);
            v[count++] = corner(x1, y1);
            v[count++] = corner(x0, y0);
            v[count++] = corner(x1, y1);
            v[count++] = corner(x0, y1);
        };
        bool textured = static_cast<bool>(c.texture);
        if (PlainTextured(c)) {
            // The texture inside its rectangle as it is: the rectangle's own pixels, no margin.
            quadAt(-hw, -hh, hw, hh);
            GlProgram& plain = ui_[3];
            if (&plain != current) {
                plain.Use();
                current = &plain;
            }
            glBindTexture(GL_TEXTURE_2D, textures_.Get(c.texture));
            glUniform4f(plain.Uniform("uColor"), c.color.r, c.color.g, c.color.b, c.color.a);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(UiVertex)), v,
                         GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, count);
            continue;
        }
        // A plain shape: its inside, clear of the rounded corners, the soft edge and the outline, is
        // one flat colour (drawn without blending when it is opaque, like a see-through panel or a
        // shadow's middle when not); only the rim around it needs the distance function. The flat part
        // is a cross: a band the full width between the corners' rows and one the full height between
        // their columns, each stopping short of the edge by the soft edge and the outline (a pixel to
        // spare everywhere). Unrotated, the pieces share their edges exactly, so every pixel is drawn
        // once.
        const float soft = std::max(std::max(0.0f, c.softness), 0.001f);
        const float radius = std::min(std::max(0.0f, c.cornerRadius), std::min(hw, hh));
        const float edge = std::max(0.0f, c.outlineWidth) + soft * 0.5f + 1.0f;
        const float inset = std::max(radius + 1.0f, edge);
        const float ix = hw - inset, iy = hh - inset;  // the corners' columns and rows begin here
        const float fx = hw - edge, fy = hh - edge;    // the flat bands end here
        const bool opaque = c.color.a >= 0.999f;
        // (Nearly invisible shapes stay whole: the distance shader leaves out what it would not show.)
        // An image with rounded corners likewise: its inside is the texture as it is, tinted.
        const bool split = c.color.a > 0.002f && c.rotationDegrees == 0.0f && ix > 4.0f && iy > 4.0f;
        if (split) {
            quadAt(-fx, -iy, fx, iy);
            quadAt(-ix, -fy, ix, -iy);
            quadAt(-ix, iy, ix, fy);
            GlProgram& flat = ui_[textured ? 3 : 2];
            flat.Use();
            current = &flat;
            if (textured)
                glBindTexture(GL_TEXTURE_2D, textures_.Get(c.texture));
            glUniform4f(flat.Uniform("uColor"), c.color.r, c.color.g, c.color.b, c.color.a);
            if (opaque && !textured)
                glDisable(GL_BLEND);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(UiVertex)), v,
                         GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, count);
            if (opaque && !textured)
                glEnable(GL_BLEND);
            count = 0;
            quadAt(-ex, -ey, ex, -fy);
            quadAt(-ex, fy, ex, ey);
            quadAt(-ex, -iy, -fx, iy);
            quadAt(fx, -iy, ex, iy);
            quadAt(-ex, -fy, -ix, -iy);
            quadAt(ix, -fy, ex, -iy);
            quadAt(-ex, iy, -ix, fy);
            quadAt(ix, iy, ex, fy);
        } else {
            quadAt(-ex, -ey, ex, ey);
        }
        GlProgram& p = ui_[textured ? 1 : 0];
        if (&p != current) {
            p.Use();
            current = &p;
        }
        if (textured)
            glBindTexture(GL_TEXTURE_2D, textures_.Get(c.texture));
        glUniform2f(p.Uniform("uHalfSize"), hw, hh);
        glUniform1f(p.Uniform("uRadius"), std::max(0.0f, c.cornerRadius));
        glUniform1f(p.Uniform("uSoftness"), std::max(0.0f, c.softness));
        glUniform1f(p.Uniform("uOutline"), std::max(0.0f, c.outlineWidth));
        glUniform4f(p.Uniform("uColor"), c.color.r, c.color.g, c.color.b, c.color.a);
        glUniform4f(p.Uniform("uOutlineColor"), c.outlineColor.r, c.outlineColor.g, c.outlineColor.b,
                    c.outlineColor.a);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(UiVertex)), v, GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, count);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
