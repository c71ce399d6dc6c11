#pragma once

#include <vector>

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class Tilemap;
}  // namespace engine

namespace platform {

// What one frame draws, gathered once from the loaded scenes at the start of the frame.
struct GlFrameContents {
    std::vector<engine::Camera*> cameras;
    std::vector<engine::MeshRenderer*> meshes;
    std::vector<engine::SpriteRenderer*> sprites;
    std::vector<engine::ParticleSystem*> particles;
    std::vector<engine::Tilemap*> tilemaps;
    engine::Light* key = nullptr;
};

}  // namespace platform
