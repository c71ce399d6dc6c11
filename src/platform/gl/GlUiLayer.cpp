#include "platform/gl/GlUiLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Texture2D.h"
#include "platform/gl/GlRenderTargets.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/gl/GlUiPass.h"

namespace platform {

namespace {

// At most this many separate boxes are redrawn; more are merged.
constexpr std::size_t kMaxBoxes = 4;
// Changes over more than this share of the frame redraw all of it.
constexpr double kWholeShare = 0.6;
// Changes over more than this share may be a list scrolled.
constexpr double kScrollShare = 0.1;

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

GlPixelBox Shifted(const GlPixelBox& b, int dy) {
    return b.empty() ? b : GlPixelBox{b.x0, b.y0 + dy, b.x1, b.y1 + dy};
}

long AreaOf(const std::vector<GlPixelBox>& boxes) {
    long area = 0;
    for (const GlPixelBox& b : boxes)
        area += b.area();
    return area;
}

}  // namespace

GlUiLayer::GlUiLayer(const std::string& prefix) {
    // Both fill rectangles of the frame from one picture, as it is: the world's (scaled up) or the
    // interface's.
    ok_ = world_.Build("composite world", prefix, GlShaderSources::CompositeVertex(),
                       GlShaderSources::UpscaleFragment()) &&
          ui_.Build("composite interface", prefix, GlShaderSources::CompositeVertex(),
                    GlShaderSources::UpscaleFragment());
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
    if (scratchFbo_) {
        glDeleteFramebuffers(1, &scratchFbo_);
        glDeleteTextures(1, &scratchColor_);
    }
    scratchFbo_ = scratchColor_ = scratchDepth_ = 0;
    scratchW_ = scratchH_ = 0;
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
    if (static_cast<double>(AreaOf(boxes)) > kWholeShare * static_cast<double>(frame.area()))
        return {frame};
    return boxes;
}

std::optional<GlUiLayer::Scroll> GlUiLayer::Scrolled(const std::vector<engine::UIDrawCommand>& before,
                                                     const std::vector<std::uint64_t>& revisions,
                                                     const std::vector<engine::UIDrawCommand>& now, int width,
                                                     int height) {
    if (revisions.size() != before.size())
        return std::nullopt;
    const GlPixelBox frame{0, 0, width, height};
    // The list: the clip that most of the frame's commands share.
    std::vector<std::pair<engine::Rect, int>> clips;
    for (const engine::UIDrawCommand& c : now) {
        if (!c.clipped)
            continue;
        auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& e) { return e.first == c.clip; });
        if (it == clips.end())
            clips.push_back({c.clip, 1});
        else
            ++it->second;
    }
    if (clips.empty())
        return std::nullopt;
    const engine::Rect clip = std::max_element(clips.begin(), clips.end(), [](const auto& a, const auto& b) {
                                  return a.second < b.second;
                              })->first;
    auto inList = [&](const engine::UIDrawCommand& c) { return c.clipped && c.clip == clip; };
    auto alike = [](const engine::UIDrawCommand& a, const engine::UIDrawCommand& b) {
        engine::UIDrawCommand m = a;
        m.rect.y = b.rect.y;
        return m == b;
    };
    // How far it moved: among the rises between commands alike in all else, the one that carries
    // the most of the list along (rows of lookalike tiles agree on several; the smallest of the best
    // is the move). Rises a rounding apart are one.
    auto quantized = [](float v) { return std::round(v * 64.0f) / 64.0f; };
    std::vector<std::pair<float, int>> votes;
    for (const engine::UIDrawCommand& n : now) {
        if (!inList(n))
            continue;
        for (const engine::UIDrawCommand& o : before) {
            if (!inList(o) || o.rect.y == n.rect.y || !alike(o, n))
                continue;
            const float rise = quantized(n.rect.y - o.rect.y);
            auto it =
                std::find_if(votes.begin(), votes.end(), [&](const auto& v) { return v.first == rise; });
            if (it == votes.end())
                votes.push_back({rise, 1});
            else
                ++it->second;
        }
    }
    if (votes.empty())
        return std::nullopt;
    std::sort(votes.begin(), votes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    votes.resize(std::min<std::size_t>(votes.size(), 4));
    // Which of `before` the list's commands in `now` are, moved up by `rise` (-1: none).
    auto carry = [&](float rise) {
        std::vector<int> from(now.size(), -1);
        std::vector<bool> taken(before.size(), false);
        for (std::size_t k = 0; k < now.size(); ++k) {
            if (!inList(now[k]))
                continue;
            for (std::size_t i = 0; i < before.size(); ++i) {
                const engine::UIDrawCommand& o = before[i];
                if (taken[i] || !inList(o) || revisions[i] != RevisionOf(now[k]) ||
                    quantized(now[k].rect.y - o.rect.y) != rise || !alike(o, now[k]))
                    continue;
                taken[i] = true;
                from[k] = static_cast<int>(i);
                break;
            }
        }
        return from;
    };
    float rise = 0.0f;
    std::vector<int> from;
    long best = -1;
    for (const auto& [candidate, count] : votes) {
        std::vector<int> f = carry(candidate);
        const long carried = std::count_if(f.begin(), f.end(), [](int i) { return i >= 0; });
        if (carried > best || (carried == best && std::abs(candidate) < std::abs(rise))) {
            best = carried;
            rise = candidate;
            from = std::move(f);
        }
    }
    const GlPixelBox area = GlUiPass::ClipBox(clip).Intersect(frame);
    const int dy = static_cast<int>(std::lround(rise));
    // Only whole pixels move a picture exactly.
    if (std::abs(rise - static_cast<float>(dy)) > 1e-3f || dy == 0 || std::abs(dy) >= area.y1 - area.y0)
        return std::nullopt;

    Scroll scroll{area, dy, {}};
    // The strip the move uncovers.
    AddBox(scroll.redraw, dy > 0 ? GlPixelBox{area.x0, area.y0, area.x1, area.y0 + dy}
                                 : GlPixelBox{area.x0, area.y1 + dy, area.x1, area.y1});
    // The list's commands: those that moved with it come along; the rest are drawn anew where they
    // are now and where their old pixels land.
    // (One drawn out of its old order is drawn anew too: the moved pixels show the old order.)
    std::vector<bool> carried(before.size(), false);
    int last = -1;
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (!inList(now[k]))
            continue;
        if (from[k] > last) {
            carried[static_cast<std::size_t>(from[k])] = true;
            last = from[k];
        } else {
            AddBox(scroll.redraw, GlUiPass::Bounds(now[k]).Intersect(frame));
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (inList(before[i]) && !carried[i])
            AddBox(scroll.redraw, Shifted(GlUiPass::Bounds(before[i]), dy).Intersect(area));
    // Everything else, in the same order as before: what changed is drawn anew; what stayed but lies
    // over the list, unless it is one colour all over it, is drawn anew where it is and where the move
    // carries its pixels.
    std::vector<std::size_t> restBefore, restNow;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!inList(before[i]))
            restBefore.push_back(i);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!inList(now[i]))
            restNow.push_back(i);
    if (restBefore.size() != restNow.size())
        return std::nullopt;
    for (std::size_t k = 0; k < restNow.size(); ++k) {
        const engine::UIDrawCommand& o = before[restBefore[k]];
        const engine::UIDrawCommand& n = now[restNow[k]];
        if (!(o == n) || revisions[restBefore[k]] != RevisionOf(n)) {
            AddBox(scroll.redraw, GlUiPass::Bounds(o).Intersect(frame));
            AddBox(scroll.redraw, GlUiPass::Bounds(n).Intersect(frame));
            continue;
        }
        const GlPixelBox b = GlUiPass::Bounds(n);
        if (!b.Overlaps(area) || GlUiPass::UniformInside(n).Contains(area))
            continue;
        AddBox(scroll.redraw, b.Intersect(area));
        AddBox(scroll.redraw, Shifted(b, dy).Intersect(area));
    }
    if (static_cast<double>(AreaOf(scroll.redraw)) > kWholeShare * static_cast<double>(frame.area()))
        return std::nullopt;
    return scroll;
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
    // A list scrolled: its picture moved along instead of drawn anew, when that leaves less to draw
    // (moving it is a plain copy, a fraction of the cost of drawing it).
    std::optional<Scroll> scroll;
    const long changedArea = AreaOf(boxes);
    if (valid_ && !stale_ &&
        static_cast<double>(changedArea) > kScrollShare * static_cast<double>(frame.area())) {
        scroll = Scrolled(last_, revisions_, commands, width, height);
        if (scroll && AreaOf(scroll->redraw) + scroll->area.area() / 8 < changedArea)
            boxes = scroll->redraw;
        else
            scroll.reset();
    }
    const bool changed = !boxes.empty() || scroll;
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
    if (scroll)
        Move(*scroll);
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
    coversFrame_ = std::all_of(tiles_.begin(), tiles_.end(), [](std::uint8_t k) { return k == kOpaque; });
    // Three sets of rectangles: where the world shows (under see-through interface or none), where
    // the interface is blended over it, where the interface is opaque. Runs along a row of tiles,
    // merged with the same run of the rows above: a software rasterizer fills a few large rectangles
    // faster than many thin ones.
    vertices_.clear();
    auto rectangles = [&](int set, auto in) {
        first_[set] = static_cast<int>(vertices_.size() / 2);
        auto close = [&](const Run& o, int y1) {
            const float x0 = static_cast<float>(o.x0 * kTile),
                        x1 = static_cast<float>(std::min(o.x1 * kTile, width_));
            const float y0 = static_cast<float>(o.y0 * kTile),
                        y = static_cast<float>(std::min(y1 * kTile, height_));
            vertices_.insert(vertices_.end(), {x0, y0, x1, y0, x1, y, x0, y0, x1, y, x0, y});
        };
        open_.clear();
        for (int ty = 0; ty <= rows; ++ty) {
            next_.clear();
            for (int tx = 0; ty < rows && tx < cols;) {
                if (!in(tiles_[static_cast<std::size_t>(ty * cols + tx)])) {
                    ++tx;
                    continue;
                }
                int end = tx + 1;
                while (end < cols && in(tiles_[static_cast<std::size_t>(ty * cols + end)]))
                    ++end;
                next_.push_back({tx, end, ty});
                tx = end;
            }
            // A run that continues one of the row below keeps its start.
            for (Run& n : next_)
                for (auto it = open_.begin(); it != open_.end(); ++it)
                    if (it->x0 == n.x0 && it->x1 == n.x1) {
                        n.y0 = it->y0;
                        open_.erase(it);
                        break;
                    }
            for (const Run& o : open_)
                close(o, ty);
            open_.swap(next_);
        }
        count_[set] = static_cast<int>(vertices_.size() / 2) - first_[set];
    };
    rectangles(kWorldSet, [](std::uint8_t k) { return k != kOpaque; });
    rectangles(kOverSet, [](std::uint8_t k) { return k == kOver; });
    rectangles(kOpaqueSet, [](std::uint8_t k) { return k == kOpaque; });
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STATIC_DRAW);
}

void GlUiLayer::Move(const Scroll& scroll) {
    // What stays in the list: from where it was to where it goes, through a picture of its own (a
    // copy within one picture may not overlap itself).
    const GlPixelBox& a = scroll.area;
    const GlPixelBox from = a.Intersect(Shifted(a, -scroll.dy));
    if (from.empty())
        return;
    const int w = from.x1 - from.x0, h = from.y1 - from.y0;
    if (w > scratchW_ || h > scratchH_) {
        if (scratchFbo_) {
            glDeleteFramebuffers(1, &scratchFbo_);
            glDeleteTextures(1, &scratchColor_);
        }
        scratchW_ = std::max(w, scratchW_);
        scratchH_ = std::max(h, scratchH_);
        GlRenderTargets::MakeTarget(scratchW_, scratchH_, GL_NEAREST, false, scratchFbo_, scratchColor_,
                                    scratchDepth_);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratchFbo_);
    glBlitFramebuffer(from.x0, from.y0, from.x1, from.y1, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scratchFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, w, h, from.x0, from.y0 + scroll.dy, from.x1, from.y1 + scroll.dy,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlUiLayer::Composite(GLuint world, GLuint target, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    if (!ok_ || !valid_ || stale_)
        return;
    if (coversFrame_) {
        // Opaque interface all over: the picture is the frame, copied as it is.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return;
    }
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
    auto draw = [&](GlProgram& p, int set) {
        if (count_[set] == 0)
            return;
        p.Use();
        glUniform2f(p.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(p.Uniform("uTex"), &p == &world_ ? 0 : 1);
        glDrawArrays(GL_TRIANGLES, first_[set], count_[set]);
    };
    draw(ui_, kOpaqueSet);
    // The world scaled up wherever the interface leaves it seen, then the interface blended over it
    // where it is see-through: two plain passes (each a textured rectangle, which a software
    // rasterizer fills fastest) cost less than one that reads both pictures.
    if (world)
        draw(world_, kWorldSet);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw(ui_, kOverSet);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace platform
