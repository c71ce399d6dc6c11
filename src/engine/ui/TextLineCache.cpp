/*
 * Hands out one shared texture per rendered line of text and rasterises only on a miss. The key
 * carries the rasteriser's generation, so once that number changes, older entries no longer match
 * and lines are rendered anew.
 */
#include "engine/ui/TextLineCache.h"

#include "engine/Texture2D.h"
#include "engine/ui/FontRasterizer.h"

namespace engine {

std::map<TextLineCache::Key, std::shared_ptr<Texture2D>>& TextLineCache::Entries() {
    static std::map<Key, std::shared_ptr<Texture2D>> entries;
    return entries;
}

std::shared_ptr<Texture2D> TextLineCache::Get(const std::string& line, int pixelSize, bool bold) {
    return Get(std::string(), line, pixelSize, bold);
}

std::shared_ptr<Texture2D> TextLineCache::Get(const std::string& face, const std::string& line, int pixelSize,
                                              bool bold) {
    FontRasterizer* r = FontRasterizer::Current();
    if (!r || line.empty() || pixelSize <= 0)
        return nullptr;
    auto& entries = Entries();
    Key key{face, line, pixelSize, bold, FontRasterizer::generation()};
    auto it = entries.find(key);
    if (it != entries.end())
        return it->second;
    // A count of 1 means only the map still holds the texture. Entries in use survive the sweep,
    // so the map can grow past 256.
    if (entries.size() >= kSoftLimit)
        std::erase_if(entries, [](const auto& e) { return !e.second || e.second.use_count() == 1; });
    std::shared_ptr<Texture2D> tex =
        face.empty() ? r->Render(line, pixelSize, bold) : r->RenderFace(face, line, pixelSize, bold);
    ++renders_;
    // A null result is cached too, so a failed line is not retried before a sweep or Clear.
    entries.emplace(std::move(key), tex);
    return tex;
}

void TextLineCache::Clear() {
    Entries().clear();
}

int TextLineCache::size() {
    return static_cast<int>(Entries().size());
}

long long TextLineCache::renderCount() {
    return renders_;
}

}  // namespace engine
