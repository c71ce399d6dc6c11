/*
 * Keeps one GL texture for each engine texture asked for, keyed by the object's address, so
 * drawing code can fetch an id every frame without uploading again. Get uploads when the texture
 * is new or its revision or size has changed; Sweep and the destructor delete GL names, so all
 * three need the GL context current.
 */
#include "platform/gl/GlTextureCache.h"

#include "engine/Texture2D.h"

namespace platform {

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : entries_)
        glDeleteTextures(1, &e.id);
}

GLuint GlTextureCache::Get(const std::shared_ptr<engine::Texture2D>& tex) {
    if (!tex)
        return 0;
    Entry& e = entries_[tex.get()];
    // An address can be reused by a new texture before Sweep runs; the weak pointer tells them
    // apart, and the old GL name is then refilled.
    bool same = !e.source.expired() && e.source.lock() == tex;
    if (same && e.id && e.revision == tex->revision() && e.width == tex->width() && e.height == tex->height())
        return e.id;
    if (!e.id)
        glGenTextures(1, &e.id);
    e.source = tex;
    e.revision = tex->revision();
    e.width = tex->width();
    e.height = tex->height();
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows run bottom-up in both the texture and GL, so texture coordinate (0, 0) is the bottom left.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->pixels32().data());
    bool point = tex->filterMode == engine::FilterMode::Point;
    GLint mag = point ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps the minifying filter must be a plain one, or GL treats the texture as
    // incomplete.
    GLint min = mag;
    if (tex->mipChain()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        min = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return e.id;
}

void GlTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            // erase returns the next entry, so only the other branch steps forward.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
