#include "platform/gl/GlUiLayer.h"

#include <algorithm>

#include "engine/Texture2D.h"
#include "platform/gl/GlCompositeShaders.h"
#include "platform/gl/GlRenderTargets.h"
#include "platform/gl/GlUiPass.h"

namespace platform {

namespace {

// At most this many separate boxes are redrawn; more are merged.
constexpr std::size_t kMaxBoxes = 4;
// Changes over more than this share of the frame redraw all of it.
constexpr double kWholeShare = 0.6;

std::uint64_t RevisionOf(const engine::UIDrawCommand& c) {
    return c.texture ? c.texture->revision() : 0;
}

void AddBox(std::vector<GlPixelBox>& boxes, GlPixelBox b) {
    if (b.empty())
        return;
    // Whatever it touches it swallows, and the result may touch others.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const GlPixelBox& o = boxes[i];
            if (b.x0 <= o.x1 && o.x0 <= b.x1 && b.y0 <= o.y1 && o.y0 <= b.y1) {
                b = b.Union(o);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    if (boxes.size() < kMaxBoxes) {
        boxes.push_back(b);
        return;
    }
    // Too many: into the box it grows least.
    std::size_t best = 0;
    long growth = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const long g = boxes[i].Union(b).area() - boxes[i].area();
        if (growth < 0 || g < growth) {
            growth = g;
            best = i;
        }
    }
    const GlPixelBox grown = boxes[best].Union(b);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best));
    AddBox(boxes, grown);
}

}  // namespace

GlUiLayer::GlUiLayer(const std::string& prefix) {
    ok_ = world_.Build("composite world", prefix + "#define COMPOSITE_WORLD 1\n",
                       GlCompositeShaders::Vertex(), GlCompositeShaders::Fragment()) &&
          ui_.Build("composite interface", prefix + "#define COMPOSITE_UI 1\n", GlCompositeShaders::Vertex(),
                    GlCompositeShaders::Fragment()) &&
          both_.Build("composite", prefix + "#define COMPOSITE_WORLD 1\n#define COMPOSITE_UI 1\n",
                      GlCompositeShaders::Vertex(), GlCompositeShaders::Fragment());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

GlUiLayer::~GlUiLayer() {
    Release();
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

void GlUiLayer::Release() {
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &color_);
    }
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    valid_ = false;
    stale_ = true;
    last_.clear();
    revisions_.clear();
}

std::vector<GlPixelBox> GlUiLayer::Changes(const std::vector<engine::UIDrawCommand>& before,
                                           const std::vector<std::uint64_t>& revisions,
                                           const std::vector<engine::UIDrawCommand>& now, int width,
                                           int height) {
    const GlPixelBox frame{0, 0, width, height};
    if (before.size() != now.size() || revisions.size() != before.size())
        return {frame};
    std::vector<GlPixelBox> boxes;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] == before[i] && RevisionOf(now[i]) == revisions[i])
            continue;
        AddBox(boxes, GlUiPass::Bounds(before[i]).Intersect(frame));
        AddBox(boxes, GlUiPass::Bounds(now[i]).Intersect(frame));
    }
    long area = 0;
    for (const GlPixelBox& b : boxes)
        area += b.area();
    if (static_cast<double>(area) > kWholeShare * static_cast<double>(frame.area()))
        return {frame};
    return boxes;
}

bool GlUiLayer::Update(const std::vector<engine::UIDrawCommand>& commands, int width, int height,
                       GlUiPass& pass) {
    if (!ok_)
        return false;
    if (width != width_ || height != height_ || !fbo_) {
        Release();
        GlRenderTargets::MakeTarget(width, height, GL_NEAREST, false, fbo_, color_, depth_);
        width_ = width;
        height_ = height;
    }
    const GlPixelBox frame{0, 0, width, height};
    std::vector<GlPixelBox> boxes =
        valid_ ? Changes(last_, revisions_, commands, width, height) : std::vector<GlPixelBox>{frame};
    redrawn_ = 0;
    const bool changed = !boxes.empty();
    const bool whole = boxes.size() == 1 && boxes.front() == frame;
    const bool direct = whole && lastWhole_;
    lastWhole_ = whole;
    if (changed || !valid_) {
        last_ = commands;
        revisions_.resize(commands.size());
        for (std::size_t i = 0; i < commands.size(); ++i)
            revisions_[i] = RevisionOf(commands[i]);
        Classify(commands);
        valid_ = true;
    }
    if (direct) {
        stale_ = true;
        return false;
    }
    if (stale_)
        boxes = {frame};
    stale_ = false;
    if (boxes.empty())
        return true;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width, height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    for (const GlPixelBox& b : boxes) {
        const bool all = b == frame;
        if (all) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        pass.Draw(commands, width, height, all ? nullptr : &b);
        redrawn_ += b.area();
    }
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void GlUiLayer::Classify(const std::vector<engine::UIDrawCommand>& commands) {
    const int cols = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), kEmpty);
    const GlPixelBox frame{0, 0, width_, height_};
    // Touched tiles first; then those an opaque shape covers whole (later shapes drawn over opaque
    // pixels leave them opaque).
    for (const engine::UIDrawCommand& c : commands) {
        const GlPixelBox b = GlUiPass::Bounds(c).Intersect(frame);
        if (b.empty())
            continue;
        for (int ty = b.y0 / kTile; ty <= (b.y1 - 1) / kTile; ++ty)
            for (int tx = b.x0 / kTile; tx <= (b.x1 - 1) / kTile; ++tx)
                tiles_[static_cast<std::size_t>(ty * cols + tx)] =
                    std::max<std::uint8_t>(tiles_[static_cast<std::size_t>(ty * cols + tx)], kOver);
    }
    for (const engine::UIDrawCommand& c : commands) {
        const GlPixelBox o = GlUiPass::OpaqueInside(c).Intersect(frame);
        if (o.empty())
            continue;
        // Tiles wholly inside (a tile cut by the frame's edge counts up to the edge).
        for (int ty = o.y0 / kTile; ty <= (o.y1 - 1) / kTile; ++ty)
            for (int tx = o.x0 / kTile; tx <= (o.x1 - 1) / kTile; ++tx) {
                const GlPixelBox tile =
                    GlPixelBox{tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile}.Intersect(frame);
                if (o.Contains(tile))
                    tiles_[static_cast<std::size_t>(ty * cols + tx)] = kOpaque;
            }
    }
    // Runs of one kind along each row of tiles, as rectangles grouped by kind.
    std::vector<float> verts[3];
    coversFrame_ = true;
    for (int ty = 0; ty < rows; ++ty) {
        for (int tx = 0; tx < cols;) {
            const std::uint8_t k = tiles_[static_cast<std::size_t>(ty * cols + tx)];
            int end = tx + 1;
            while (end < cols && tiles_[static_cast<std::size_t>(ty * cols + end)] == k)
                ++end;
            coversFrame_ = coversFrame_ && k == kOpaque;
            const float x0 = static_cast<float>(tx * kTile),
                        x1 = static_cast<float>(std::min(end * kTile, width_));
            const float y0 = static_cast<float>(ty * kTile),
                        y1 = static_cast<float>(std::min((ty + 1) * kTile, height_));
            verts[k].insert(verts[k].end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
            tx = end;
        }
    }
    std::vector<float> all;
    for (int k = 0; k < 3; ++k) {
        first_[k] = static_cast<int>(all.size() / 2);
        count_[k] = static_cast<int>(verts[k].size() / 2);
        all.insert(all.end(), verts[k].begin(), verts[k].end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(float)), all.data(),
                 GL_STATIC_DRAW);
}

void GlUiLayer::Composite(GLuint world, int width, int height) {
    if (!ok_ || !valid_ || stale_)
        return;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, color_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, world);
    glBindVertexArray(vao_);
    auto draw = [&](GlProgram& p, int kind) {
        if (count_[kind] == 0)
            return;
        p.Use();
        glUniform2f(p.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(p.Uniform("uWorld"), 0);
        glUniform1i(p.Uniform("uUi"), 1);
        glDrawArrays(GL_TRIANGLES, first_[kind], count_[kind]);
    };
    draw(ui_, kOpaque);
    if (world) {
        draw(world_, kEmpty);
        draw(both_, kOver);
    } else {
        // The world is in the frame: the interface laid over it where there is any.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        draw(ui_, kOver);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace platform
