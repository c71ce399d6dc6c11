/*
 * Keeps the installed rasterizer and the table of font faces, both shared by the whole process,
 * and gives the face methods defaults that drop the face name. Changing either one raises the
 * generation and clears the line cache, so lines made with the former fonts are not reused.
 */
#include "engine/ui/FontRasterizer.h"

#include <map>

#include "engine/ui/TextLineCache.h"

namespace engine {

namespace {
std::shared_ptr<FontRasterizer>& Installed() {
    static std::shared_ptr<FontRasterizer> r;
    return r;
}
int g_generation = 0;
// The transparent comparison lets FindFace search by string_view without building a string.
std::map<std::string, FontRasterizer::FaceFiles, std::less<>>& Faces() {
    static std::map<std::string, FontRasterizer::FaceFiles, std::less<>> faces;
    return faces;
}
}  // namespace

FontRasterizer::Metrics FontRasterizer::GetFaceMetrics(std::string_view, int pixelSize, bool bold) {
    return GetMetrics(pixelSize, bold);
}

float FontRasterizer::MeasureFaceWidth(std::string_view, std::string_view text, int pixelSize, bool bold) {
    return MeasureWidth(text, pixelSize, bold);
}

std::shared_ptr<Texture2D> FontRasterizer::RenderFace(std::string_view, std::string_view text, int pixelSize,
                                                      bool bold) {
    return Render(text, pixelSize, bold);
}

void FontRasterizer::DefineFace(const std::string& face, FaceFiles files) {
    auto& faces = Faces();
    auto it = faces.find(face);
    // Defining a face again with the same files keeps the cached lines and the generation.
    if (it != faces.end() && it->second == files)
        return;
    faces[face] = std::move(files);
    ++g_generation;
    TextLineCache::Clear();
}

// Defining other faces leaves the returned pointer valid; redefining this face changes the files
// it points to.
const FontRasterizer::FaceFiles* FontRasterizer::FindFace(std::string_view face) {
    auto it = Faces().find(face);
    return it == Faces().end() ? nullptr : &it->second;
}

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
