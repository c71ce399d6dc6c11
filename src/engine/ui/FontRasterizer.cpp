#include "engine/ui/FontRasterizer.h"

#include "engine/ui/TextLineCache.h"

namespace engine {

namespace {
std::shared_ptr<FontRasterizer>& Installed() {
    static std::shared_ptr<FontRasterizer> r;
    return r;
}
int g_generation = 0;
}  // namespace

void FontRasterizer::Install(std::shared_ptr<FontRasterizer> rasterizer) {
    Installed() = std::move(rasterizer);
    ++g_generation;
    TextLineCache::Clear();
}

FontRasterizer* FontRasterizer::Current() {
    return Installed().get();
}

int FontRasterizer::generation() {
    return g_generation;
}

}  // namespace engine
