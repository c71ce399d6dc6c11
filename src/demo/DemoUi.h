#pragma once

#include <memory>

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace demo {

// The demo scene's interface: a rounded panel with a smoothness slider that drives `polished`'s
// "_Glossiness", and a button that throws another `burst`.
class DemoUi {
public:
    static void Build(std::shared_ptr<engine::Material> polished, engine::ParticleSystem* burst);
};

}  // namespace demo
