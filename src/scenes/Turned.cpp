/*
 * Creates scene objects that show a solid of revolution: both Turned overloads make the object and
 * pass it to AddTurnedMesh, which adds the components and has the geometry built into the filter's
 * mesh.
 */
#include "scenes/Turned.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "lathe/RevolvedSolid.h"

namespace scenes {

void AddTurnedMesh(engine::GameObject& g, const std::vector<engine::Vector2>& profile, float radius,
                   std::vector<std::shared_ptr<engine::Material>> mats, int segments) {
    // Both components are added without a search for existing ones, so g should not have a mesh
    // filter or renderer yet.
    auto* filter = g.AddComponent<engine::MeshFilter>();
    g.AddComponent<engine::MeshRenderer>()->set_sharedMaterials(std::move(mats));
    lathe::RevolvedSolid::Build(*filter->mesh(), profile, radius, segments);
}

engine::GameObject* Turned(const char* name, engine::Transform* parent,
                           const std::vector<engine::Vector2>& profile, float radius,
                           std::vector<std::shared_ptr<engine::Material>> mats, int segments) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    AddTurnedMesh(*g, profile, radius, std::move(mats), segments);
    return g;
}

engine::GameObject* Turned(const char* name, engine::Transform* parent, engine::Vector3 pos,
                           const std::vector<engine::Vector2>& profile, float radius,
                           std::vector<std::shared_ptr<engine::Material>> mats, int segments) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    // The position is local, so it counts from the parent and moves with it.
    g->transform()->localPosition = pos;
    AddTurnedMesh(*g, profile, radius, std::move(mats), segments);
    return g;
}

}  // namespace scenes
