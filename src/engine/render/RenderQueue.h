#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Rect.h"
#include "engine/ShaderKind.h"
#include "engine/UIDrawCommand.h"
#include "engine/Vector3.h"

namespace engine {

class Mesh;
class Texture2D;

// One frame as plain items, built by the render world and drawn by a renderer that knows no
// component: for every camera (lowest depth first) its view, the meshes it sees in drawing order, the
// quads of sprites and tile maps by layer, the particle quads; then the key light and the interface.
// The vectors keep their room from frame to frame.
struct RenderQueue {
    // A camera's view of the world.
    struct View {
        std::uint64_t camera = 0;  // the camera's member id: the same camera frame after frame
        Matrix4x4 viewProj;
        Vector3 position;
        Vector3 right;
        Vector3 up;
        Rect pixelRect;
        Camera::ClearFlags clearFlags = Camera::ClearFlags::SolidColor;
        Color background;
        Color backgroundBottom;
        bool operator==(const View&) const = default;
    };
    // How one sub-mesh's surface is shaded.
    struct Surface {
        ShaderKind shader = ShaderKind::Standard;
        Color color;
        float glossiness = 0.0f;
        float metallic = 0.0f;
    };
    // A mesh: sub-mesh i is shaded with surface min(i, surfaceCount - 1) of the pass's surfaces.
    struct MeshItem {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 model;
        std::uint32_t firstSurface = 0;
        std::uint32_t surfaceCount = 0;
        float distance = 0.0f;  // from the camera to the mesh's centre
        bool blended = false;   // some surface is see-through
    };
    // A corner of a world-space quad: position, texture coordinate and colour.
    struct QuadVertex {
        float x, y, z, u, v, r, g, b, a;
    };
    enum class QuadShade {
        Sprite = 1,    // the texture tinted by the colour
        Particle = 2,  // a soft disc in the colour
    };
    // Consecutive quads (six vertices each) of one texture (null: plain white) and shade.
    struct QuadBatch {
        std::shared_ptr<Texture2D> texture;
        QuadShade shade = QuadShade::Sprite;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
    };
    // What one drawable gave a camera: its batches, and what decides where it is drawn.
    struct QuadLayer {
        // The drawable and its revision: equal keys frame after frame mean equal quads for one view.
        std::uint64_t drawable = 0;
        std::uint64_t revision = 0;
        int order = 0;
        float distance = 0.0f;
        std::uint32_t firstBatch = 0;
        std::uint32_t batchCount = 0;
        std::uint32_t quads = 0;  // that the camera sees
    };
    // Everything one camera draws.
    struct Pass {
        View view;
        // Opaque meshes nearest first, then the see-through ones farthest first.
        std::vector<MeshItem> meshes;
        std::vector<Surface> surfaces;
        // Sprites and tile maps: lower order first, then farther first (equal ones in scene order).
        std::vector<QuadLayer> layers;
        // Particles, over every layer.
        std::vector<QuadLayer> effects;
        std::vector<QuadBatch> batches;
        std::vector<QuadVertex> vertices;

        void Clear();
    };
    // The key light; `present` false: none (the renderer's own studio light).
    struct KeyLight {
        bool present = false;
        Vector3 forward;
        Color color;
        float intensity = 0.0f;
        Color fillColor;
        float fillIntensity = 0.0f;
        Color ambientColor;
        bool operator==(const KeyLight&) const = default;
    };

    std::vector<Pass> passes;  // the first `passCount` are this frame's
    std::size_t passCount = 0;
    KeyLight light;
    std::vector<UIDrawCommand> ui;         // back to front
    std::uint64_t uiTextureRevisions = 0;  // the sum over the interface's textures
    // Which drawables are in the world (grows whenever one comes or goes) and the sum of their
    // revisions: with the views, the light and the interface equal too, the frame looks the same.
    std::uint64_t structure = 0;
    std::uint64_t revisions = 0;

    // The pass of each camera, in drawing order.
    Pass* begin() { return passes.data(); }
    Pass* end() { return passes.data() + passCount; }
    const Pass* begin() const { return passes.data(); }
    const Pass* end() const { return passes.data() + passCount; }
    // Starts the next camera's pass (reusing an old one's room).
    Pass& AddPass();
    void Clear();
    // Whether this frame would look exactly like `last`.
    bool SameAs(const RenderQueue& last) const;
};

}  // namespace engine
