#pragma once

#include <memory>
#include <vector>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace scenes {

// Turned solids for the scenes' props (the lathe, the stands, the show room): the solid of revolution
// of `profile` about the object's local x axis, `radius` its widest, in `segments` around, drawn with
// `mats`.

// Shows that solid on `g`.
void AddTurnedMesh(engine::GameObject& g, const std::vector<engine::Vector2>& profile, float radius,
                   std::vector<std::shared_ptr<engine::Material>> mats, int segments = 24);
// A new object showing it, a child of `parent` (or at the root), at `pos` in its parent.
engine::GameObject* Turned(const char* name, engine::Transform* parent,
                           const std::vector<engine::Vector2>& profile, float radius,
                           std::vector<std::shared_ptr<engine::Material>> mats, int segments = 24);
engine::GameObject* Turned(const char* name, engine::Transform* parent, engine::Vector3 pos,
                           const std::vector<engine::Vector2>& profile, float radius,
                           std::vector<std::shared_ptr<engine::Material>> mats, int segments = 24);

}  // namespace scenes
