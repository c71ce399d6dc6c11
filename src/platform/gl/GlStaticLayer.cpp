#include "platform/gl/GlStaticLayer.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Mesh.h"

namespace platform {

using engine::RenderQueue;

namespace {

bool SameSurface(const RenderQueue::Surface& a, const RenderQueue::Surface& b) {
    // Exactly: a colour nudged by less than the engine's colour tolerance still shades differently.
    return a.shader == b.shader && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a && a.glossiness == b.glossiness &&
           a.metallic == b.metallic;
}

// The depth format of the world target's depth buffer (the window's own, or ours): a copy of depth
// needs the same format on both sides. 0 when it has none we can match.
GLenum DepthFormatOf(GLuint target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    const GLenum depthName = target ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
    const GLenum stencilName = target ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
    GLint type = GL_NONE, depthBits = 0, stencilBits = 0, stencilType = GL_NONE, component = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depthName, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    if (type != GL_NONE) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depthName, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                              &depthBits);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depthName,
                                              GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &component);
    }
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencilName, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &stencilType);
    if (stencilType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencilName,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (component == GL_FLOAT)
        return depthBits == 32 ? (stencilBits > 0 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F) : 0;
#ifdef GL_DEPTH_COMPONENT32
    // Desktop GL only (a window's depth buffer may be 32-bit fixed point there; OpenGL ES has no such
    // format for a target of ours).
    if (depthBits == 32 && stencilBits == 0)
        return GlContextIsEs() ? 0 : GL_DEPTH_COMPONENT32;
#endif
    if (depthBits == 24)
        return stencilBits > 0 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    if (depthBits == 16 && stencilBits == 0)
        return GL_DEPTH_COMPONENT16;
    return 0;
}

bool HasStencil(GLenum format) {
    return format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
}

}  // namespace

GlStaticLayer::~GlStaticLayer() {
    Release();
}

void GlStaticLayer::Release() {
    if (fbo_)
        glDeleteFramebuffers(1, &fbo_);
    GLuint rbs[] = {color_, depth_};
    glDeleteRenderbuffers(2, rbs);
    fbo_ = color_ = depth_ = 0;
    w_ = h_ = 0;
    depthFormat_ = 0;
    pictureValid_ = false;
}

void GlStaticLayer::Drop() {
    Release();
    hasContext_ = false;
    seen_.clear();
    seenSurfaces_.clear();
    pictureCount_ = 0;
}

bool GlStaticLayer::SameAsSeen(const RenderQueue::Pass& pass, const RenderQueue::MeshItem& item,
                               const Seen& old) const {
    if (item.mesh.get() != old.ptr || old.mesh.owner_before(item.mesh) || item.mesh.owner_before(old.mesh))
        return false;
    if (item.mesh->revision() != old.revision || !(item.model == old.model) ||
        item.surfaceCount != old.surfaceCount)
        return false;
    for (std::uint32_t s = 0; s < item.surfaceCount; ++s)
        if (!SameSurface(pass.surfaces[item.firstSurface + s], seenSurfaces_[old.firstSurface + s]))
            return false;
    return true;
}

GlStaticLayer::Use GlStaticLayer::Plan(const RenderQueue::Pass& pass, const Context& context) {
    kept_.assign(pass.meshes.size(), 0);
    // Another camera of this frame was served already, or this one has nothing that could stand still.
    if (asked_ || !usable_)
        return Use::None;
    bool anyOpaque = false;
    for (const RenderQueue::MeshItem& item : pass.meshes)
        anyOpaque = anyOpaque || (!item.blended && item.mesh);
    if (!anyOpaque)
        return Use::None;
    asked_ = true;
    if (!hasContext_ || !(context == context_)) {
        // Drawn under something else: nothing seen before counts, and the picture is stale.
        seen_.clear();
        seenSurfaces_.clear();
        pictureValid_ = false;
        context_ = context;
        hasContext_ = true;
    }

    next_.clear();  // keeps its room: no allocation a frame once the room is there
    nextSurfaces_.clear();
    matched_.assign(seen_.size(), 0);
    std::size_t pictureSeen = 0;
    bool joinable = false;
    for (std::size_t i = 0; i < pass.meshes.size(); ++i) {
        const RenderQueue::MeshItem& item = pass.meshes[i];
        if (item.blended || !item.mesh || item.surfaceCount == 0 ||
            item.firstSurface + item.surfaceCount > pass.surfaces.size())
            continue;
        Seen s;
        s.mesh = item.mesh;
        s.ptr = item.mesh.get();
        s.revision = item.mesh->revision();
        s.model = item.model;
        s.firstSurface = static_cast<std::uint32_t>(nextSurfaces_.size());
        s.surfaceCount = item.surfaceCount;
        s.item = static_cast<std::uint32_t>(i);
        s.frames = 1;
        nextSurfaces_.insert(nextSurfaces_.end(), pass.surfaces.begin() + item.firstSurface,
                             pass.surfaces.begin() + item.firstSurface + item.surfaceCount);
        // Meshes keep their order from frame to frame as a rule: look where this one stood first.
        const std::size_t hint = next_.size();
        std::size_t found = seen_.size();
        if (hint < seen_.size() && !matched_[hint] && SameAsSeen(pass, item, seen_[hint]))
            found = hint;
        for (std::size_t j = 0; found == seen_.size() && j < seen_.size(); ++j)
            if (!matched_[j] && SameAsSeen(pass, item, seen_[j]))
                found = j;
        if (found < seen_.size()) {
            matched_[found] = 1;
            s.frames = std::min(seen_[found].frames + 1, kJoinFrames);
            s.inPicture = seen_[found].inPicture && pictureValid_;
            pictureSeen += s.inPicture ? 1 : 0;
        }
        joinable = joinable || (!s.inPicture && s.frames >= kJoinFrames);
        next_.push_back(std::move(s));
    }
    std::swap(seen_, next_);
    std::swap(seenSurfaces_, nextSurfaces_);

    Use use = Use::Copy;
    if (!pictureValid_ || pictureSeen != pictureCount_ || joinable) {
        // A new picture of every mesh that has stood still for a few frames.
        pictureValid_ = false;
        pictureCount_ = 0;
        for (Seen& s : seen_) {
            s.inPicture = s.frames >= kSteadyFrames;
            pictureCount_ += s.inPicture ? 1 : 0;
        }
        use = pictureCount_ > 0 ? Use::Redraw : Use::None;
    }
    if (use != Use::None)
        for (const Seen& s : seen_)
            kept_[s.item] = s.inPicture ? 1 : 0;
    return use;
}

bool GlStaticLayer::BeginRedraw() {
    // Asked once per world target (a query waits for the GL in a browser).
    if (!formatKnown_ || formatScene_ != context_.scene || formatW_ != context_.sceneW ||
        formatH_ != context_.sceneH) {
        worldDepthFormat_ = DepthFormatOf(context_.scene);
        formatKnown_ = true;
        formatScene_ = context_.scene;
        formatW_ = context_.sceneW;
        formatH_ = context_.sceneH;
    }
    const GLenum depthFormat = worldDepthFormat_;
    if (depthFormat == 0) {
        // A depth buffer we cannot match: this target is drawn the plain way.
        Release();
        glBindFramebuffer(GL_FRAMEBUFFER, context_.scene);
        return false;
    }
    if (!fbo_ || w_ != context_.sceneW || h_ != context_.sceneH || depthFormat_ != depthFormat) {
        Release();
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, context_.sceneW, context_.sceneH);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, context_.sceneW, context_.sceneH);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  HasStencil(depthFormat) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            engine::Debug::LogWarning("GL renderer: no target for the still world; it is drawn every frame");
            usable_ = false;
            Drop();
            glBindFramebuffer(GL_FRAMEBUFFER, context_.scene);
            return false;
        }
        w_ = context_.sceneW;
        h_ = context_.sceneH;
        depthFormat_ = depthFormat;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const GLint* r = context_.rect;
    glViewport(r[0], r[1], r[2], r[3]);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(context_.base.r, context_.base.g, context_.base.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pictureValid_ = true;
    ++stats_.drawn;
    return true;
}

bool GlStaticLayer::CopyIn() {
    const GLint* r = context_.rect;
    glDisable(GL_SCISSOR_TEST);  // a copy is cut by the scissor too
    if (!proven_) {
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, context_.scene);
    glBlitFramebuffer(r[0], r[1], r[0] + r[2], r[1] + r[3], r[0], r[1], r[0] + r[2], r[1] + r[3],
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, context_.scene);
    glViewport(r[0], r[1], r[2], r[3]);
    if (!proven_ && glGetError() != GL_NO_ERROR) {
        // Asking for errors waits for the drawing, so only the first copy is checked.
        engine::Debug::LogWarning(
            "GL renderer: the world target takes no copy of depth; the still world is "
            "drawn every frame");
        usable_ = false;
        Drop();
        return false;
    }
    proven_ = true;
    ++stats_.copied;
    return true;
}

}  // namespace platform
