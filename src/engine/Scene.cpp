/*
 * Owns a scene's root objects, lists them or their whole trees as borrowed pointers, and tears
 * them down on request or on destruction.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    Unload();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        out.push_back(r.get());
    return out;
}

namespace {
// Parents come before their children: root A with child B, then root C, gives A, B, C.
void Collect(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (auto& c : g->children())
        Collect(c.get(), out);
}
}  // namespace

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        Collect(r.get(), out);
    return out;
}

void Scene::Unload() {
    // OnDestroy may create or destroy other objects; keep going until the scene is empty.
    while (!roots_.empty()) {
        // Moving the roots out first keeps this pass's list fixed while OnDestroy adds to roots_.
        std::vector<std::unique_ptr<GameObject>> roots = std::move(roots_);
        roots_.clear();
        for (auto& r : roots)
            r->DestroyTree();
        roots.clear();
    }
}

}  // namespace engine
