#pragma once

#include "platform/gl/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace platform {

// GL textures for the engine's textures, uploaded on first use and again whenever the texture's
// revision changes (Apply). Entries of textures that no longer exist are dropped by Sweep().
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint Get(const std::shared_ptr<engine::Texture2D>& tex);
    // Whether every pixel of the texture (as last uploaded by Get) is fully transparent: drawing it
    // would change nothing.
    bool IsClear(const engine::Texture2D* tex) const;
    void Sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<engine::Texture2D> source;
        GLuint id = 0;
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
        bool clear = false;
    };
    std::unordered_map<const engine::Texture2D*, Entry> entries_;
};

}  // namespace platform
